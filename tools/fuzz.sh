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

# The longest input each target is given (-max_len): as long as its reader
# takes in the program, so that the fuzzer reaches its limits (left to
# itself, libFuzzer goes no longer than its largest seed or 4 KB, and cuts
# seeds past 1 MiB). Where the target holds the limit's own check, one byte
# past it. Each target's seeds hold inputs at these limits.
declare -A max_len=(
  [fuzz_draw_script]=1048576         # the --draw file, read up to kReadLimit (1 MiB)
  [fuzz_input_line]=1024             # a reply of 255 characters (kMaxReplyLength), keys past it, more replies
  [fuzz_instrument_tables]=65536     # 748 rows of four numbers (12 KB stored), rows five times wider, lines past
  [fuzz_page_settings]=65536         # the page reads its settings up to 64 KiB
  [fuzz_picture]=65536               # a picture file is read up to 64 KiB (a full screen is 16391 bytes)
  [fuzz_pilot_record]=1048578        # the kills byte, and PLAYER.DAT one byte past its 1 MiB first part read
  [fuzz_printable]=131072            # the longest word a message quotes: a command-line word (MAX_ARG_STRLEN)
  [fuzz_recording]=4198400           # read up to 64 MiB; see below
  [fuzz_script]=4198400              # read up to 64 MiB; see below
  [fuzz_sector_map]=65537            # a map past 64 KiB (kMaxSectorFileBytes) is refused
  [fuzz_settings_file]=1048576       # the settings file, read up to kReadLimit (1 MiB)
  [fuzz_text_reader]=1048576         # text files are read up to kReadLimit (1 MiB)
)
# Scripts and recordings are read up to 64 MiB, but their longest line is a
# recording's player line: PLAYER.DAT as read (1 MiB), each byte at most four
# characters (\xNN), with the header around it: 4 MiB and 4 KiB. A fuzzed
# replay stops at 20000 yields, which a body reaches long before that size; a
# longer input reaches nothing new and only makes every run slower.

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in tests/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi
for target in "${targets[@]}"; do
  [ -n "${max_len[$target]:-}" ] || { echo "fuzz: $target has no -max_len in tools/fuzz.sh" >&2; exit 2; }
done

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
mkdir -p build-fuzz/findings build-fuzz/logs
pids=()
for target in "${targets[@]}"; do
  # The corpus grows in the build folder; the seeds in the tree stay as they are.
  # An input that runs a minute is a hang: the largest seeds (a megabyte) take
  # seconds under the sanitizers when every target runs at once on two cores.
  mkdir -p "build-fuzz/corpus/$target"
  "build-fuzz/bin/$target" -max_total_time="$seconds" -max_len="${max_len[$target]}" -timeout=60 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$target-" \
    "build-fuzz/corpus/$target" "tests/fuzz/corpus/$target" \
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
