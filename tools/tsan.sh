#!/usr/bin/env bash
# Builds the engine and app tests (or the test programs in PROGRAMMI) with clang under
# ThreadSanitizer in build-tsan and runs the analysis and parallel-search tests (or those FILTRO
# names) several times in one process each.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh sanitize
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DLUMEROTH_TESTS=ON \
      -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" \
      -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" >/dev/null
PROGRAMMI=(${PROGRAMMI:-test_engine test_app})
cmake --build build-tsan -j"${JOBS:-4}" --target "${PROGRAMMI[@]}"
cd build-tsan/tests
for programma in "${PROGRAMMI[@]}"; do
  QT_QPA_PLATFORM=offscreen \
  TSAN_OPTIONS="halt_on_error=0 second_deadlock_stack=1 suppressions=$PWD/../../tools/tsan.supp ${TSAN_OPTIONS:-}" \
      ./$programma --gtest_filter="${FILTRO:-Analisi*:RicercaParallelaComePiana*:RicercaIndiceComeScansione*:TabellaChiaviComeIndexOf*}" --gtest_repeat="${RIPETI:-5}"
done
