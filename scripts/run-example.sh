#!/bin/sh
# Starts the program in examples/, where the bundled AFND.TXT lies. Without
# a display it draws the three windows into examples/out/ instead.
set -eu
BUILD=$(cd "${1:-build}" && pwd)
cd "$(dirname "$0")/../examples"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "make run: no display (DISPLAY and WAYLAND_DISPLAY are unset); drawing the windows instead." >&2
  "$BUILD/app/velmor" --png out
  echo "make run: the main window after the conversion and both diagrams are in $(pwd)/out/ (Automatas.png, AFND.png, AFD.png)."
  exit 0
fi
exec "$BUILD/app/velmor"
