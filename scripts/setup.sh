#!/usr/bin/env bash
# Installs everything the project needs on Debian 12 and builds it.
# Safe to run again: apt-get and npm skip what is already there, cmake rebuilds incrementally.
#   scripts/setup.sh            install packages, configure and build (Release, into build/)
#   scripts/setup.sh --deps     only install packages
#   scripts/setup.sh --quality  only install what the quality check adds (LibreOffice, poppler)
#   BUILD_TYPE=Debug BUILD_DIR=build-debug scripts/setup.sh
#   BUILD_TARGETS="movelle" scripts/setup.sh   build only these targets (default: all)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

packages=(
  # Build: compiler, CMake with Ninja, pkg-config for the libraries found through it.
  build-essential cmake ninja-build pkg-config
  lld                   # the fast linker the build uses when present
  clang libclang-rt-14-dev   # libFuzzer builds of the fuzz targets (README)
  # Libraries the programs link.
  qt6-base-dev          # Qt Core, Gui, Widgets, Xml, Network
  qt6-base-dev-tools    # moc for the local web server's objects
  zlib1g-dev            # SWF compression, zlib streams in presentations and PNG repair
  libjpeg62-turbo-dev   # JPEG pictures decoded for drawing
  libgif-dev            # animated GIF frames
  libfreetype-dev libfontconfig-dev   # system fonts: outlines and metrics
  libcrypt-dev          # MD5-crypt of the password of protected movies
  libzip-dev            # zip archives of the mail and LMS outputs
  libavformat-dev libavcodec-dev libavutil-dev libswresample-dev   # background music to MP3
  # Tests.
  libgtest-dev libgmock-dev   # GoogleTest and GoogleMock
  fonts-liberation2 fonts-crosextra-carlito fonts-crosextra-caladea fonts-dejavu-core   # metric stand-ins of the Office fonts
  fonts-noto-cjk        # CJK text tests
  chromium nodejs       # Ruffle playback and page checks in headless Chromium
  ffmpeg                # ffprobe checks the MP3s written
  libjpeg-turbo-progs   # cjpeg makes JPEG test inputs
  lame sox              # MP3 and wave test inputs
  imagemagick           # convert makes picture test inputs (and the sample presentation's picture)
  libxml2-utils         # xmllint validates the LMS manifests against their schemas
  xdg-utils             # xdg-open, which opens the default browser
)

# The quality check compares with LibreOffice's rendering; the test run does not need it.
quality_packages=(libreoffice-impress libreoffice-draw poppler-utils imagemagick)
if [ "${1:-}" = "--quality" ]; then
  missing=()
  for p in "${quality_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  exit 0
fi

stamp=/var/lib/movelle-setup.stamp
want="$(printf '%s\n' "${packages[@]}" | sha1sum | cut -c1-12)"
if [ "$(cat "$stamp" 2>/dev/null)" != "$want" ]; then
  missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  echo "$want" > "$stamp" 2>/dev/null || true
fi

# Debian's nodejs carries no npm of its own here: take Debian's npm only when none is present.
if ! command -v npm >/dev/null 2>&1; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends npm
fi

# Browser-side parts: Ruffle, the headless-browser driver and the SCORM run-time the LMS checks host,
# pinned in tests/player/package.json.
if [ -f tests/player/package.json ]; then
  if [ ! -d tests/player/node_modules/@ruffle-rs/ruffle ] || [ tests/player/package.json -nt tests/player/node_modules ]; then
    (cd tests/player && npm install --no-audit --no-fund --loglevel=error && touch node_modules)
  fi
fi

[ "${1:-}" = "--deps" ] && exit 0

build_type="${BUILD_TYPE:-Release}"
build_dir="${BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" >/dev/null
# shellcheck disable=SC2086  # a list of target names
cmake --build "$build_dir" -j"$(nproc)" ${BUILD_TARGETS:+--target $BUILD_TARGETS}
