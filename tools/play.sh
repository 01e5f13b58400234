#!/usr/bin/env bash
# Installs what is missing, builds VORANEX and starts it in a window.
# Any arguments go to the program (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
exec build/bin/voranex "$@"
