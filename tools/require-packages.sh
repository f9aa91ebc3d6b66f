#!/usr/bin/env bash
# Makes sure the Debian 12 packages the game needs are installed: installs them when run as root,
# otherwise prints the exact install line and stops. Sourced by play.sh and test.sh.
set -euo pipefail

EC_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  nlohmann-json3-dev libsqlite3-dev libfmt-dev libbullet-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl-dev libegl1 libegl-mesa0 libgl1 libgl1-mesa-dri libgles2
)

ec_require_packages() {
  local missing=()
  local pkg
  for pkg in "${EC_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "These Debian packages are missing. Install them, then run this command again:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}

# Parallel jobs: every core, but at least one.
ec_jobs() {
  nproc 2>/dev/null || echo 2
}
