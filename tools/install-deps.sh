#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need; does nothing when present.
set -euo pipefail
PKGS=(g++ cmake make qt6-base-dev qt6-charts-dev qt6-image-formats-plugins libgl1-mesa-dev
      libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation2 xvfb xauth
      clang libclang-rt-14-dev)   # the sanitizer build and the libFuzzer targets
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
