#!/usr/bin/env bash
# One long fuzz run of one target: tools/fuzz-long.sh <target> <total runs> [processes].
# The runs are split over the processes; logs and the grown corpus stay in build-asan/long.
set -euo pipefail
cd "$(dirname "$0")/.."
nome=$1 totale=$2 processi=${3:-3}
radice=$PWD
source tools/sanitize-env.sh
# A smaller quarantine keeps the freed memory in cache: several times the executions a second.
export ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=16"
dir=build-asan/long/$nome
mkdir -p "$dir/corpus" "$dir/findings"
cd "$dir"
exec "$radice/build-asan/fuzz/fuzz_$nome" -jobs="$processi" -workers="$processi" \
    -runs=$(( (totale + processi - 1) / processi )) -timeout=30 -rss_limit_mb=4096 -max_len=2048 \
    -print_final_stats=1 -artifact_prefix="$radice/$dir/findings/" \
    corpus "$radice/fuzz/corpus/$nome"
