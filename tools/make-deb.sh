#!/usr/bin/env bash
# Builds the Debian package exact-change_<version>_amd64.deb (release build, stripped) into build/package
# and checks it with lintian. With --check it also installs the package, plays three levels headless with
# the installed binary as a user would start it, and removes it again (needs root).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/require-packages.sh
ec_require_packages dpkg-dev lintian file

cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DEC_BUILD_TESTS=OFF -DEC_BUILD_BENCH=OFF > /dev/null
cmake --build build/package -j "$(ec_jobs)"
(cd build/package && cpack -G DEB > /dev/null)
deb="$(ls build/package/exact-change_*_amd64.deb)"
echo "Built $deb"
# Errors fail the build; warnings are printed.
lintian --fail-on error "$deb"
echo "lintian: no errors"

if [ "${1:-}" = "--check" ]; then
  apt-get install -y -qq "./$deb" > /dev/null
  data="$(mktemp -d)"
  trap 'rm -rf "$data"' EXIT
  (cd / && HOME="$data" XDG_DATA_HOME="$data/share" PATH="$PATH:/usr/games" exact-change --headless --autoplay --levels 3)
  test -f "$data/share/exact-change/store.sqlite"
  echo "The installed game played three levels and saved under the XDG data folder"
  apt-get remove -y -qq exact-change > /dev/null
  if [ -e /usr/games/exact-change ] || [ -e /usr/share/exact-change ]; then
    echo "The package left files behind" >&2
    exit 1
  fi
  echo "Removed cleanly"
fi
