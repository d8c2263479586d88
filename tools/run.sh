#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the application.
set -euo pipefail
cd "$(dirname "$0")/.."
# A desktop application: without a display Qt can only abort, so say it before building.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "Lumeroth is a desktop application and needs a graphical display, but neither DISPLAY nor" >&2
  echo "WAYLAND_DISPLAY is set. Start it from a desktop session (or over ssh -X)." >&2
  exit 1
fi
tools/install-deps.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DLUMEROTH_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target lumeroth
exec build/lumeroth "$@"
