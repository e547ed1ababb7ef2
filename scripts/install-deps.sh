#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run.
# Does nothing when they are all there already; uses sudo only when not root.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core
)
# The play-through script drives the real window under a virtual X server.
if [ "${1:-}" = "--xvfb" ]; then
  packages+=(xvfb xauth imagemagick)
fi
# The screenshots at several screen sizes also run a window manager, so that
# the window has its frame and can be maximised.
if [ "${1:-}" = "--screenshots" ]; then
  packages+=(xvfb xauth imagemagick openbox)
fi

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
