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

# The browser build compiles its libraries from Debian's source packages, so apt needs the archive's
# source lists (deb-src). Adds them when run as root; otherwise prints what to add and stops.
ec_require_deb_src() {
  if apt-cache showsrc libsdl2 2> /dev/null | grep -q '^Package: libsdl2'; then
    return 0
  fi
  local list=/etc/apt/sources.list.d/exact-change-src.sources
  local entry
  entry="Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
  if [ "$(id -u)" -eq 0 ]; then
    echo "Adding Debian's source package lists ($list)"
    printf '%s\n' "$entry" > "$list"
    apt-get update -qq
  else
    echo "apt has no source package lists. Write these lines to $list, run sudo apt-get update, then run"
    echo "this command again:"
    printf '%s\n' "$entry"
    exit 1
  fi
}
