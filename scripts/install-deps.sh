#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, and only those that are
# missing: each package is checked with dpkg -s first.
set -euo pipefail

packages=(
  g++ make cmake ninja-build ccache pkg-config
  zlib1g-dev libexpat1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  z80asm sdcc cc65 dasm crasm binutils-m68hc1x binutils-m68k-linux-gnu gcc-m68k-linux-gnu binutils-h8300-hms gputils python3 sdcc-ucsim nasm
  libxml2-utils simh
  libsdl1.2-dev xvfb x11-apps xdotool
  libgl-dev libgl1-mesa-dri
)
# Extra packages named on the command line (e.g. by later build steps).
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg -s "$p" >/dev/null 2>&1; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}"
