#!/usr/bin/env bash
# Builds what playing needs (the program and its data; no tests, no
# benchmarks) in BUILD_DIR, as tools/play.sh does in build-play/; what it
# builds is all that `cmake --install BUILD_DIR` installs.
# Usage: tools/build-play.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=$1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DVORANEX_BENCH=OFF >/dev/null
cmake --build "$build" --target voranex voranex_pictures voranex_sector_maps voranex_manual
