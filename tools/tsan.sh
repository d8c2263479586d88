#!/usr/bin/env bash
# Builds test programs with clang under ThreadSanitizer in build-tsan and runs, several times in
# one process each, the tests that put work on the pool: the analysis and the parallel searches
# (test_engine, test_app), the multiple analysis's saves (test_app), the map windows drawing and
# saving their maps in bands (test_maps), and pictures in bands, the PNG writer and the pool
# itself (test_rtl). PROGRAMMI runs other programs (all their tests unless listed below),
# FILTRO one test filter for every program, RIPETI the repeats, JOBS the build threads.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh sanitize
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DLUMEROTH_TESTS=ON \
      -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" \
      -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" >/dev/null
# One filter per program: the names differ from program to program.
declare -A FILTRI=(
  [test_engine]='Analisi*:RicercaParallelaComePiana*:RicercaIndiceComeScansione*:TabellaChiaviComeIndexOf*'
  [test_app]='Analisi*:ImmaginiParallele*:MappeMostrate*'
  [test_maps]='FinestreMappe*:Salvataggi*'
  [test_rtl]='ImmagineABande*:Png*:Parallelo*'
)
PROGRAMMI=(${PROGRAMMI:-test_engine test_app test_maps test_rtl})
cmake --build build-tsan -j"${JOBS:-4}" --target "${PROGRAMMI[@]}"
cd build-tsan/tests
# Every program runs even when one before it reports; the exit status says whether any did.
esito=0
for programma in "${PROGRAMMI[@]}"; do
  filtro=${FILTRO:-${FILTRI[$programma]:-*}}
  echo "== $programma --gtest_filter=$filtro"
  QT_QPA_PLATFORM=offscreen \
  TSAN_OPTIONS="halt_on_error=0 second_deadlock_stack=1 suppressions=$PWD/../../tools/tsan.supp ${TSAN_OPTIONS:-}" \
      ./$programma --gtest_filter="$filtro" --gtest_repeat="${RIPETI:-5}" || { echo "== $programma: exit status $?"; esito=1; }
done
exit $esito
