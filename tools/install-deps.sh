#!/usr/bin/env bash
# Installs what building, playing and testing VORANEX need on Debian 12.
# Runs apt-get only when something is missing; uses sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config dpkg-dev file lintian desktop-file-utils
  libpng-dev nlohmann-json3-dev libcli11-dev libtomlplusplus-dev libsdl2-dev libx11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 clang-format libclang-rt-14-dev strace
  xvfb xdotool numlockx x11-utils x11-xserver-utils imagemagick
  emscripten nodejs npm chromium python3
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" && continue
  # Some builds of nodejs carry their own npm (and conflict with Debian's):
  # the command is what the tests need.
  [ "$package" = npm ] && command -v npm >/dev/null && continue
  missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
