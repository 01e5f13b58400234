#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (build-fuzz) and runs
# every target at the same time for SECONDS seconds each (default 20), from
# its seed corpus in tests/fuzz/corpus/<target>. A finding fails the run and
# is kept as build-fuzz/findings/<target>-crash-...; replay one with
#   build-fuzz/bin/<target> build-fuzz/findings/<file>
#
#   tools/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true

# Tools run during the build are instrumented too; their exit is not a leak hunt.
export ASAN_OPTIONS="detect_leaks=0"
CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORANEX_FUZZ=ON \
  -DVORANEX_WINDOW=OFF -DBUILD_TESTING=OFF -DVORANEX_BENCH=OFF -DVORANEX_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target voranex_fuzzers

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in tests/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
mkdir -p build-fuzz/findings build-fuzz/logs
pids=()
for target in "${targets[@]}"; do
  # The corpus grows in the build folder; the seeds in the tree stay as they are.
  mkdir -p "build-fuzz/corpus/$target"
  "build-fuzz/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$target-" "build-fuzz/corpus/$target" "tests/fuzz/corpus/$target" \
    >"build-fuzz/logs/$target.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/logs/$target.log" | grep -o '[0-9]*$' || echo "?")
    rate=$(grep -o 'exec/s: [0-9]*' "build-fuzz/logs/$target.log" | tail -1 | grep -o '[0-9]*$' || echo "?")
    echo "fuzz $target: $runs runs, $rate exec/s, no findings"
  else
    echo "fuzz $target: FINDING (build-fuzz/logs/$target.log, build-fuzz/findings/)"
    tail -40 "build-fuzz/logs/$target.log"
    status=1
  fi
done
exit $status
