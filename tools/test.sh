#!/usr/bin/env bash
# Installs what is missing, checks that every C++ file is as clang-format
# writes it (tools/check-format.sh), then builds and runs every test twice: in the
# ordinary build and in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer, where any finding fails the test (a short
# random-key soak among them). Warnings are errors in both. Then every fuzz
# target runs for a short while (tools/fuzz.sh, FUZZ_SECONDS each, all at
# once), and the pilot record is tried under kills, links, a read-only folder
# and a full disk (tools/record-faults.sh), and every other output under
# links, folders, fifos, devices, read-only files and a full disk
# (tools/output-faults.sh). Last, the program's code that nothing calls is
# listed, and any of it not allowed fails (tools/unused-code.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/check-format.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORANEX_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORANEX_SANITIZE=ON -DVORANEX_BENCH=OFF -DVORANEX_WERROR=ON >/dev/null
cmake --build build-sanitize -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/leak-suppressions.txt:print_suppressions=0"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

tools/fuzz.sh "${FUZZ_SECONDS:-20}"
tools/record-faults.sh build/bin/voranex
tools/output-faults.sh build/bin/voranex
tools/unused-code.sh
