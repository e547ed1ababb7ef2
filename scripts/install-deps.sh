#!/usr/bin/env bash
# Installs the Debian packages the game needs, by group:
#   install-deps.sh           building and running the game (./run.sh)
#   install-deps.sh --test    also the test suite and the packaging checks (./test.sh)
#   install-deps.sh --xvfb    also the test build and a virtual X server (scripts/play-series.sh)
#   install-deps.sh --screenshots  also a window manager (scripts/screenshots.sh)
# Does nothing when they are all there already; uses sudo only when not root.
# One package per line, in its group, so that lists from several changes merge.
set -euo pipefail

build=(
  cmake
  g++
  ninja-build
  pkg-config
  qt6-base-dev
  qt6-base-dev-tools
  libgl-dev
  qt6-multimedia-dev
  # The class summary: its charts (their CMake files need Qt OpenGL).
  qt6-charts-dev
  libqt6opengl6-dev
  # Pupils' names: Unicode properties and the look-alike letters' check.
  libicu-dev
)
run=(
  fonts-liberation
  fonts-dejavu-core
  # Qt's own texts in French: standard buttons, context menus.
  qt6-translations-l10n
)
test=(
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  # The test build's compiler, linker and sanitizer runtime.
  clang
  lld
  libclang-rt-14-dev
  # Checks of the installed files and of the Debian package.
  desktop-file-utils
  appstream
  dpkg-dev
  file
  lintian
  imagemagick
  # Printed class sheets read back as text.
  poppler-utils
  # The sound test plays through a sound server with a null output.
  pulseaudio
  pulseaudio-utils
  # The screen reader's test: the accessibility bus on a private session bus,
  # a reader library, and an X server (Qt's bridge to the bus needs xcb).
  at-spi2-core
  dbus-daemon
  python3-gi
  gir1.2-atspi-2.0
  xvfb
  xauth
)
xvfb=(
  xvfb
  xauth
  imagemagick
)
# The screenshots at several screen sizes also run a window manager, so that
# the window has its frame and can be maximised.
screenshots=(
  openbox
)

packages=("${build[@]}" "${run[@]}")
for option in "$@"; do
  case "$option" in
  --test) packages+=("${test[@]}") ;;
  --xvfb) packages+=("${test[@]}" "${xvfb[@]}") ;;
  --screenshots) packages+=("${test[@]}" "${xvfb[@]}" "${screenshots[@]}") ;;
  *)
    echo "usage: $0 [--test] [--xvfb] [--screenshots]" >&2
    exit 2
    ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
