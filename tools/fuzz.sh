#!/usr/bin/env bash
# Runs every fuzz target built in build-asan (tools/sanitize.sh) side by side for the given
# seconds (default 60), starting from its seed corpus in fuzz/corpus/<target>. New inputs
# go to build-asan/fuzz-work, findings to build-asan/fuzz-findings; any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
secondi=${1:-60}
source tools/sanitize-env.sh
# A smaller quarantine keeps the freed memory in cache: several times the executions a second.
export ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=16"
lavoro=build-asan/fuzz-work
esiti=build-asan/fuzz-findings
mkdir -p "$lavoro" "$esiti"
nomi=() pid=()
for eseguibile in build-asan/fuzz/fuzz_*; do
  [ -x "$eseguibile" ] && [ -f "$eseguibile" ] || continue
  nome=${eseguibile##*/fuzz_}
  mkdir -p "$lavoro/$nome"
  "$eseguibile" -max_total_time="$secondi" -timeout=30 -rss_limit_mb=4096 -max_len=2048 \
      -print_final_stats=1 -artifact_prefix="$esiti/$nome-" \
      "$lavoro/$nome" "fuzz/corpus/$nome" >"$lavoro/$nome.log" 2>&1 &
  nomi+=("$nome") pid+=($!)
done
[ ${#nomi[@]} -gt 0 ] || { echo "no fuzz targets in build-asan/fuzz" >&2; exit 1; }
fallito=0
for k in "${!nomi[@]}"; do
  if wait "${pid[$k]}"; then
    echo "fuzz ${nomi[$k]}: $(grep -h 'stat::number_of_executed_units' "$lavoro/${nomi[$k]}.log" | awk '{print $2}') runs, no finding"
  else
    echo "fuzz ${nomi[$k]}: FINDING (log follows)" >&2
    tail -n 60 "$lavoro/${nomi[$k]}.log" >&2
    fallito=1
  fi
done
exit $fallito
