#!/usr/bin/env bash
# Builds Exact Change (release) and starts it. Extra arguments go to the game, e.g. ./play.sh --window 720x1280
set -euo pipefail
cd "$(dirname "$0")"
source tools/require-packages.sh
ec_require_packages

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DEC_BUILD_TESTS=OFF -DEC_BUILD_BENCH=OFF > /dev/null
cmake --build build/release --target exact-change -j "$(ec_jobs)"
exec build/release/exact-change "$@"
