#!/usr/bin/env bash
# Installs every Debian package the build, the game and the test suite need, and only those missing.
# Idempotent: a second run installs nothing and says so.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config ninja-build
  clang libclang-rt-14-dev
  libsdl2-dev libbullet-dev librecast-dev libopenal-dev
  nlohmann-json3-dev libstb-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl-dev libegl-dev
  fonts-wqy-microhei fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri mesa-utils
  desktop-file-utils appstream
  python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages already installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "install-deps: done"
