#!/usr/bin/env bash
# Installs the Debian packages one command needs; does nothing when they are present.
#   tools/install-deps.sh [run]    build and start the application
#   tools/install-deps.sh test     the above, GoogleTest and zlib (the PNG checks), for the test suite
#   tools/install-deps.sh bench    the test packages and Google Benchmark, for bench/
#   tools/install-deps.sh sanitize the test packages and clang with its sanitizer and libFuzzer runtime
set -euo pipefail
RUN=(g++ cmake make qt6-base-dev qt6-charts-dev qt6-image-formats-plugins libgl1-mesa-dev libisal-dev fonts-liberation2)
TEST=("${RUN[@]}" libgtest-dev libgmock-dev zlib1g-dev)
case "${1:-run}" in
  run) PKGS=("${RUN[@]}") ;;
  test) PKGS=("${TEST[@]}") ;;
  bench) PKGS=("${TEST[@]}" libbenchmark-dev) ;;
  sanitize) PKGS=("${TEST[@]}" clang libclang-rt-14-dev) ;;
  *) echo "usage: $0 [run|test|bench|sanitize]" >&2; exit 2 ;;
esac
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  # env carries the setting across sudo, which would drop it from the environment.
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi
