#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the application.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target lumeroth
exec build/lumeroth "$@"
