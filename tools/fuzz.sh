#!/usr/bin/env bash
# Builds the libFuzzer targets (Clang 14, AddressSanitizer + UndefinedBehaviorSanitizer) in build/fuzz and
# runs each for a while, starting from a short corpus made of the shipped files and fuzz/corpus/.
#
#   tools/fuzz.sh                 every target for 10 seconds (what the test run does)
#   tools/fuzz.sh 600             every target for ten minutes
#   tools/fuzz.sh 0 10000000      every target for ten million executions
#   tools/fuzz.sh 60 0 levels     only fuzz_levels, for a minute
#   EC_FUZZ_WORKERS=6 tools/fuzz.sh 0 10000000 levels
#                                 ten million executions shared by six processes on one corpus
#
# A finding stops its target and leaves the input as build/fuzz/findings/<target>/crash-… (or timeout-…,
# oom-…); run the target on that file to see it again. Exit code 1 when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
runs="${2:-0}"
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(levels remote_config store_values localisation products command_line)

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
jobs="${EC_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEC_WERROR=ON -DEC_FUZZ=ON \
  -DEC_BUILD_TESTS=OFF -DEC_BUILD_BENCH=OFF -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" > /dev/null
cmake --build build/fuzz -j "$jobs" --target $(printf 'fuzz_%s ' "${targets[@]}")

# The corpus: small seeds kept in the tree, and the shipped files each target reads.
corpus=build/fuzz/corpus
rm -rf "$corpus"
for t in "${targets[@]}"; do mkdir -p "$corpus/$t" "build/fuzz/findings/$t"; done
for t in "${targets[@]}"; do
  [ -d "fuzz/corpus/$t" ] && cp fuzz/corpus/"$t"/* "$corpus/$t/"
  case "$t" in
    levels) cp assets/serverconfig.json "$corpus/levels/" ;;
    products) cp assets/products.json "$corpus/products/" ;;
    localisation) cp assets/Localisation/*.txt "$corpus/localisation/" ;;
  esac
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# Several workers share one corpus and split the executions; each writes its own log (fuzz-N.log) in the
# target's folder under build/fuzz/workers, summed below.
workers="${EC_FUZZ_WORKERS:-1}"
failed=0
for t in "${targets[@]}"; do
  limit=()
  [ "$seconds" != 0 ] && limit+=(-max_total_time="$seconds")
  [ "$runs" != 0 ] && limit+=(-runs="$(( (runs + workers - 1) / workers ))")
  [ "$workers" -gt 1 ] && limit+=(-jobs="$workers" -workers="$workers")
  logs="$PWD/build/fuzz/workers/$t"
  rm -rf "$logs" && mkdir -p "$logs"
  start=$(date +%s)
  if (cd "$logs" && TMPDIR="$scratch" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    ASAN_OPTIONS="detect_leaks=0" "$OLDPWD/build/fuzz/fuzz/fuzz_$t" "${limit[@]}" -timeout=10 \
    -rss_limit_mb=2048 -max_len=8192 -detect_leaks=0 -artifact_prefix="$OLDPWD/build/fuzz/findings/$t/" \
    -print_final_stats=1 "$OLDPWD/$corpus/$t") > "build/fuzz/fuzz_$t.log" 2>&1; then
    # With workers the main log repeats each worker's log as it ends: count the workers' own logs.
    counted=("build/fuzz/fuzz_$t.log")
    [ "$workers" -gt 1 ] && counted=("$logs"/fuzz-*.log)
    executed=$(cat "${counted[@]}" | grep -o 'stat::number_of_executed_units: [0-9]*' | awk '{n += $2} END {print n}')
    echo "fuzz_$t: $executed executions in $(( $(date +%s) - start )) s, no finding"
  else
    echo "fuzz_$t: FOUND something (build/fuzz/fuzz_$t.log, build/fuzz/workers/$t/, build/fuzz/findings/$t/)"
    grep -m5 -E "ERROR|fuzz finding|runtime error|SUMMARY" "build/fuzz/fuzz_$t.log" || true
    failed=1
  fi
done
exit "$failed"
