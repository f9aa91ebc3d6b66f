#!/usr/bin/env bash
# Builds the browser version of Exact Change into build/web (index.html, exact-change.js, .wasm, .data) with
# Debian 12's Emscripten. Installs what is missing as the other commands do (apt-get when root, else prints
# the install line and stops); the libraries are built once from Debian's source packages and cached.
#   ./web.sh            build
#   ./web.sh --test     build, then play it in headless Chromium (tests/web)
#   ./web.sh --serve    build, then serve it on http://localhost:8080
set -euo pipefail
cd "$(dirname "$0")"
source tools/require-packages.sh
# Debian's nodejs comes without npm; other builds of Node.js bring their own.
if command -v npm > /dev/null; then npm_package=(); else npm_package=(npm); fi
ec_require_packages emscripten nodejs "${npm_package[@]}" python3 dpkg-dev
ec_require_deb_src
export NODE_PATH=/usr/share/nodejs

prefix="$(tools/web-deps.sh | tail -n 1)"

# The header-only libraries and the OpenGL declarations come from the host's Debian packages, copied apart
# so that the browser build sees no other host header.
host_include="build/web-host-include"
mkdir -p "$host_include/GL"
cp -r /usr/include/nlohmann /usr/include/fmt "$host_include/"
cp /usr/include/GL/glcorearb.h "$host_include/GL/"

emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DEC_BUILD_TESTS=OFF -DEC_BUILD_BENCH=OFF \
  -DEC_WEB_PREFIX="$prefix" -DEC_WEB_HOST_INCLUDE="$PWD/$host_include" > /dev/null
cmake --build build/web --target exact-change -j "$(ec_jobs)"
echo "The browser build is in build/web ($(du -ch build/web/exact-change.wasm build/web/exact-change.js build/web/exact-change.data | tail -n 1 | cut -f1) before compression)"

case "${1:-}" in
--test) tests/web/run.sh ;;
--serve)
  echo "Open http://localhost:8080/ (Ctrl+C stops)"
  cd build/web && exec python3 -m http.server 8080 --bind 127.0.0.1
  ;;
esac
