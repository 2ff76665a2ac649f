#!/bin/sh
# Starts the program in examples/, where the bundled AFND.TXT lies.
set -eu
BUILD=$(cd "${1:-build}" && pwd)
cd "$(dirname "$0")/../examples"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "make run: no display (DISPLAY and WAYLAND_DISPLAY are unset); start it from a desktop session." >&2
  exit 1
fi
exec "$BUILD/shell/velmor"
