#!/bin/sh
# Installs the Debian packages the build and the tests need, and only those
# that are missing; does nothing (and needs no network) once they are there.
# With the argument "core", only what the layers without Qt need; with
# "fuzz", what the libFuzzer targets need (clang and its runtime libraries).
# The last line of the full set serves the packaging: the validators of the
# menu entry, the metainfo and the manual pages, and what `make deb` (CPack,
# dpkg-shlibdeps, strip) and its check (lintian) run.
set -eu

CORE="cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev"
if [ "${1:-}" = core ]; then
  PACKAGES="$CORE"
elif [ "${1:-}" = fuzz ]; then
  PACKAGES="cmake make clang libclang-rt-14-dev"
else
  PACKAGES="$CORE pkg-config qt6-base-dev qt6-svg-dev libgl-dev \
xvfb xauth x11-utils xdotool fonts-dejavu-core fonts-comic-neue \
desktop-file-utils appstream groff-base dpkg-dev file binutils lintian"
fi

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
echo "Installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
