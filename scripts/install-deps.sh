#!/bin/sh
# Installs the Debian packages the build and the tests need, and only those
# that are missing; does nothing (and needs no network) once they are there.
# With the argument "core", only what the layers without Qt need; with
# "fuzz", what the libFuzzer targets need (clang and its runtime libraries);
# with "web", what the page needs (emscripten, node, the fonts it embeds and
# the tool that cuts them, chromium for its tests) and, given a folder, the
# browser test driver from npm into FOLDER/driver, as web/tests/package-lock.json
# pins it (it drives the system's chromium and downloads no browser).
# qt6-translations-l10n gives Qt's dialogs in Spanish, which the desktop
# program loads. Graphviz and the TeX packages are for the tests that feed
# afnd2afd's pictures to dot and pdflatex (skipped where they are missing).
# The last line of the full set serves the packaging: the validators of the
# menu entry, the metainfo and the manual pages, and what `make deb` (CPack,
# dpkg-shlibdeps, strip) and its check (lintian) run.
set -eu

CORE="cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev"
if [ "${1:-}" = core ]; then
  PACKAGES="$CORE"
elif [ "${1:-}" = fuzz ]; then
  PACKAGES="cmake make clang libclang-rt-14-dev"
elif [ "${1:-}" = web ]; then
  PACKAGES="cmake make emscripten nodejs chromium fonts-dejavu-core fonttools python3-brotli"
else
  PACKAGES="$CORE pkg-config qt6-base-dev qt6-svg-dev libgl-dev qt6-translations-l10n \
xvfb xauth x11-utils xdotool fonts-dejavu-core fonts-comic-neue \
graphviz texlive-latex-base texlive-pictures \
desktop-file-utils appstream groff-base dpkg-dev file binutils lintian"
fi

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -n "$missing" ]; then
  if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
  echo "Installing:$missing"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi

# npm comes with the machine's nodejs (Debian's own npm package would
# conflict with it).
if [ "${1:-}" = web ] && [ -n "${2:-}" ]; then
  driver="$2/driver"
  if ! cmp -s web/tests/package-lock.json "$driver/package-lock.json" ||
     [ ! -d "$driver/node_modules/playwright-core" ]; then
    mkdir -p "$driver"
    cp web/tests/package.json web/tests/package-lock.json "$driver/"
    (cd "$driver" && npm ci --no-audit --no-fund --loglevel=error)
  fi
fi
