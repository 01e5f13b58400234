#!/usr/bin/env bash
# Installs what is missing, builds what playing needs (the program and its
# data; no tests, no benchmarks) in build-play/, and starts VORANEX in a
# window. The player's files (PLAYER.DAT, screenshots, printer.txt) go into
# play/, which git ignores; the program runs there, so relative paths among
# the arguments (try --help) are taken from play/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
tools/install-deps.sh
tools/build-play.sh build-play
mkdir -p play
cd play
exec "$root/build-play/bin/voranex" "$@"
