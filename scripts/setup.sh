#!/usr/bin/env bash
# Installs every Debian package the project needs (when missing) and builds it.
# Usage: scripts/setup.sh [build-dir] [extra cmake args...]
#        scripts/setup.sh --packages      (the packages only)
#        scripts/setup.sh --install PACKAGE...   (only these packages, when missing: for the
#                                                 scripts that need more than the build)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfluidsynth-dev fluid-soundfont-gm libxxhash-dev
  qt6-base-dev libgl-dev qt6-translations-l10n gettext
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  fonts-dejavu-core fonts-paratype locales
  xvfb xauth xdotool x11-apps x11-utils x11-xserver-utils imagemagick libx11-dev
  libwayland-dev weston qt6-wayland libdecor-0-plugin-1-cairo
  dpkg-dev file lintian desktop-file-utils appstream
  clang-format
  stress-ng
)

only_packages=0
if [ "${1:-}" = "--install" ]; then
  shift
  packages=("$@")
  only_packages=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if ((only_packages)) || [ "${1:-}" = "--packages" ]; then
  exit 0
fi

build=${1:-build}
shift || true
cmake -S . -B "$build" -G Ninja "$@"
cmake --build "$build"
