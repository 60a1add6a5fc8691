#!/usr/bin/env bash
# Installs with apt-get whatever the build, the tests and the game need and is missing.
set -euo pipefail
packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpugixml-dev
  libpng-dev libdeflate-dev librsvg2-dev libvorbis-dev libogg-dev libfreetype-dev libharfbuzz-dev
  libgtest-dev libbenchmark-dev
  clang libclang-rt-dev
  fonts-quicksand fonts-freefont-ttf fonts-freefont-otf
  libgl1-mesa-dri libegl1 libegl-mesa0 libgles2
  xvfb openbox xdotool
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
