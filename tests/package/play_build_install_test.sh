#!/usr/bin/env bash
# `cmake --install` from the build tools/play.sh makes, which builds only what
# playing needs: whatever the install takes must be in it. The installed
# program then flies from an empty folder, finding its data beside itself.
# Usage: play_build_install_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

"$source_dir/tools/build-play.sh" "$work/build-play" >"$work/build.log" 2>&1 ||
  { tail -n 40 "$work/build.log"; fail "tools/build-play.sh"; }
prefix="$work/prefix"
cmake --install "$work/build-play" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install from the players' build"; }
for file in games/voranex share/games/voranex/INTRO. share/games/voranex/SE share/man/man6/voranex.6.gz \
            share/applications/voranex.desktop share/doc/voranex/copyright; do
  [ -s "$prefix/$file" ] || fail "$file was not installed"
done

mkdir "$work/empty"
printf 'wait 1\nshot title\n' >"$work/title.script"
(cd "$work/empty" && "$prefix/games/voranex" --headless --script "$work/title.script" 2>"$work/err.txt") ||
  { cat "$work/err.txt"; fail "the installed program did not show its title"; }
[ ! -s "$work/err.txt" ] || { cat "$work/err.txt"; fail "the installed program complained"; }
cmp -s <(tail -c +8 "$work/empty/title.bin") <(tail -c +8 "$prefix/share/games/voranex/INTRO.") ||
  fail "the title shown is not the installed INTRO."
echo "the players' build installs, and the installed program finds its data"
