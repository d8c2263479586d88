#!/usr/bin/env bash
# Builds the whole test suite and the fuzz targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan, and runs the tests there.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh sanitize
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DLUMEROTH_TESTS=ON -DLUMEROTH_SANITIZE=ON -DLUMEROTH_FUZZ=ON -DLUMEROTH_WERROR=ON >/dev/null
cmake --build build-asan -j"${JOBS:-$(nproc)}"
source tools/sanitize-env.sh
cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"${JOBS:-$(nproc)}"
