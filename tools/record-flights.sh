#!/usr/bin/env bash
# record-flights.sh [PROGRAM] — records every kept flight again: each script
# tests/flights/NAME.txt is flown headless in a fresh folder (no pilot record at
# the start) with the built data and recorded into tests/flights/NAME.rec. For
# when the game's behaviour is meant to change; the tests replay the recordings.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$here/build/bin/voranex}
data=$(dirname "$program")/../share/voranex
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for script in "$here"/tests/flights/*.txt; do
  name=$(basename "$script" .txt)
  [ "$name" = CMakeLists ] && continue
  rm -rf "$work/dir" && mkdir "$work/dir"
  "$program" --headless --script "$script" --dir "$work/dir" --data "$data" --record "$here/tests/flights/$name.rec"
  echo "recorded $name ($(grep -c '^check' "$here/tests/flights/$name.rec") checks)"
done
