#!/usr/bin/env bash
# Runs every benchmark in one go, side by side: the game's own --bench pinned to one core (Mesa's llvmpipe
# drawing on that core), then the Google Benchmark binaries, the start-up one under a virtual X server
# (Xvfb) against a bare SDL2 program that opens a GL window. Builds build/bench first.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/require-packages.sh
ec_require_packages xvfb xauth

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DEC_BUILD_TESTS=OFF > /dev/null
cmake --build build/bench -j "$(ec_jobs)"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

echo "== --bench (one core) =="
taskset -c 0 build/bench/exact-change --bench --data-dir "$data/bench" 2>/dev/null
echo "== Google Benchmark =="
for b in build/bench/bench/bench_*; do
  if [ "$(basename "$b")" = bench_startup ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "$b"
  else
    taskset -c 0 "$b"
  fi
done
