#!/usr/bin/env bash
# Runs the browser test: serves build/web on a free local port, takes the native headless picture of the
# same lobby, and drives headless Chromium through tests/web/browser-test.mjs. Needs ./web.sh's build.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/require-packages.sh
if command -v npm > /dev/null; then npm_package=(); else npm_package=(npm); fi
ec_require_packages chromium nodejs "${npm_package[@]}" python3

node_dir="build/web-test-node"
if [ ! -d "$node_dir/node_modules/puppeteer-core" ] || [ ! -d "$node_dir/node_modules/pngjs" ]; then
  mkdir -p "$node_dir"
  cp tests/web/package.json "$node_dir/"
  (cd "$node_dir" && npm install --silent --no-audit --no-fund)
fi
out="build/web-test"
rm -rf "$out" && mkdir -p "$out"

# The native picture of the same lobby (a fresh save, the same seed), at the browser's size.
native_bin="${EC_NATIVE_BINARY:-build/test/exact-change}"
if [ ! -x "$native_bin" ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DEC_BUILD_TESTS=OFF -DEC_BUILD_BENCH=OFF > /dev/null
  cmake --build build/release --target exact-change -j "$(ec_jobs)" > /dev/null
  native_bin=build/release/exact-change
fi
"$native_bin" --headless --seed 1 --frames 150 --window 540x960 --data-dir "$out/native-data" \
  --screenshot "$out/native-lobby.png" > /dev/null 2>&1

port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web > "$out/server.log" 2>&1 &
server=$!
trap 'kill $server 2> /dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2> /dev/null && break
  sleep 0.1
done
# ES modules find their packages beside the script, so it runs from the folder that holds them.
cp tests/web/browser-test.mjs "$node_dir/"
node "$node_dir/browser-test.mjs" "http://127.0.0.1:$port/" "$out/native-lobby.png" "$out"

# What a player downloads, compressed as a web server would send it.
size="$(cat build/web/index.html build/web/exact-change-web.js build/web/exact-change.js build/web/exact-change.wasm \
  build/web/exact-change.data | gzip -9 | wc -c)"
echo "browser test: the compressed download is $((size / 1024)) KiB"
if [ "$size" -gt $((8 * 1024 * 1024)) ]; then
  echo "browser test: the download is over 8 MB" >&2
  exit 1
fi
