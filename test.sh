#!/usr/bin/env bash
# Builds Exact Change and runs every test: once plainly, once with AddressSanitizer and
# UndefinedBehaviorSanitizer; then compiles the game's libraries with Clang 14 and libc++. It first checks
# that every source file is formatted. Warnings are errors in every build.
set -euo pipefail
cd "$(dirname "$0")"
source tools/require-packages.sh
# The test run also checks that the game compiles with Clang and its libc++ (the browser build's library).
# libclang-rt-14-dev holds Clang's libFuzzer and sanitizer runtimes, for the fuzz targets.
ec_require_packages clang-14 clang-format libc++-14-dev libc++abi-14-dev libclang-rt-14-dev git

jobs="$(ec_jobs)"
export SDL_AUDIODRIVER=dummy
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"

echo "== Formatting =="
if ! git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror; then
  echo "Some files are not formatted: run  git ls-files '*.cpp' '*.h' | xargs clang-format -i"
  exit 1
fi
echo "Every source file is formatted"

echo "== Plain build =="
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEC_WERROR=ON > /dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 300

echo "== Kill test: the automated player killed 50 times at random moments =="
build/test/ec-kill-test --game build/test/exact-change --kills 50

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build =="
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DEC_WERROR=ON -DEC_SANITIZE=ON \
  -DEC_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" > /dev/null
cmake --build build/sanitize -j "$jobs"
# LeakSanitizer stops every thread for its exit-time scan; in a test that drew with Mesa it has now and then
# crashed its own tracer after the test had passed ("Tracer caught signal 11"), so a failing test gets one
# more run before it counts (a real fault fails both).
ASAN_OPTIONS="detect_leaks=1:abort_on_error=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs" --timeout 600 --repeat until-pass:2
echo "== 100 levels of the automated player under the sanitizers =="
autoplay_data="$(mktemp -d)"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  build/sanitize/exact-change --headless --autoplay --levels 100 --seed 1 --no-analytics \
  --data-dir "$autoplay_data" | tail -1
rm -rf "$autoplay_data"

echo "== Fuzzing: every fuzz target for 10 seconds =="
EC_JOBS="$jobs" tools/fuzz.sh 10

echo "== Clang 14 + libc++ compile check =="
cmake -S . -B build/clang-libcxx -G Ninja -DCMAKE_BUILD_TYPE=Debug -DEC_WERROR=ON -DEC_BUILD_TESTS=OFF \
  -DEC_BUILD_BENCH=OFF -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_CXX_FLAGS="-stdlib=libc++" -DCMAKE_CXX_FLAGS_DEBUG="-O0" > /dev/null
cmake --build build/clang-libcxx --target ec_platform ec_game ec_app -j "$jobs"
echo "Clang 14 + libc++: the game's libraries compile"
