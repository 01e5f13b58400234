#!/usr/bin/env bash
# The Debian package as a player gets it, made by cpack from the build folder.
# Usage: package_test.sh BUILD_DIR lintian|unpacked|installed
#   lintian   Debian's package checker finds no error in it (its warnings and
#             notes are shown).
#   unpacked  its fields and files are right, and the program unpacked by
#             dpkg -x into a scratch root flies a short script from an empty
#             folder, finding its data beside itself.
#   installed dpkg -i installs it into the system, /usr/games/voranex flies
#             the script from an empty folder, and dpkg -r removes it leaving
#             nothing behind. Needs root; skipped (status 77) otherwise, and
#             when a voranex package is installed already.
set -euo pipefail
build=$1 mode=$2
work=$(mktemp -d)
installed_by_us=
cleanup() {
  if [ -n "$installed_by_us" ]; then dpkg -r voranex >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
fail() { echo "FAILED: $*" >&2; exit 1; }
skip() { echo "SKIPPED: $*"; exit 77; }

make_package() {
  cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
  local debs=("$work"/package/voranex_*.deb)
  [ -f "${debs[0]}" ] || fail "no package in $work/package"
  deb=${debs[0]}
  echo "package: $(basename "$deb")"
}

# Flies to the debriefing with PROGRAM from a new empty folder FOLDER, with a
# home of its own, and checks what it leaves there: the pilot record and the
# shots, nothing on stderr.
fly() {
  local program=$1 folder=$2
  mkdir -p "$folder" "$work/home"
  cat >"$work/flight.script" <<'SCRIPT'
line
line Maverick
line 5
line n
key 9 41
key L
pass 3
shot flying
key Q
prompt
shot debriefing
line n
SCRIPT
  (cd "$folder" && env HOME="$work/home" XDG_DATA_HOME= XDG_CONFIG_HOME= \
    "$program" --headless --script "$work/flight.script" >"$work/out.txt" 2>"$work/err.txt") ||
    { cat "$work/err.txt"; fail "$program did not fly the script"; }
  [ ! -s "$work/err.txt" ] || { cat "$work/err.txt"; fail "$program complained"; }
  grep -q "Maverick" "$folder/PLAYER.DAT" || fail "no pilot record in the folder $program ran in"
  [ -s "$folder/flying.png" ] && [ -s "$folder/debriefing.png" ] || fail "no shots from $program"
}

check_lintian() {
  command -v lintian >/dev/null || skip "lintian is not installed (tools/install-deps.sh installs it)"
  make_package
  local status=0
  lintian --fail-on error --pedantic --display-info "$deb" >"$work/lintian.txt" 2>"$work/lintian-err.txt" || status=$?
  grep -v "running with root privileges" "$work/lintian-err.txt" >&2 || true
  echo "lintian:"
  cat "$work/lintian.txt"
  [ "$status" -eq 0 ] || fail "lintian finds errors in the package (status $status)"
  grep -q '^E:' "$work/lintian.txt" && fail "lintian tells errors"
  echo "lintian finds no error in the package"
}

check_unpacked() {
  make_package
  local version depends
  version=$(dpkg-deb --field "$deb" Version)
  depends=$(dpkg-deb --field "$deb" Depends)
  echo "version: $version; depends: $depends"
  case "$depends" in *libsdl2*) ;; *) fail "the package does not depend on SDL2: $depends" ;; esac
  [ "$(dpkg-deb --field "$deb" Section)" = games ] || fail "section"

  local root="$work/root" file
  dpkg -x "$deb" "$root"
  local data=usr/share/games/voranex
  for file in usr/games/voranex "$data/INTRO." "$data/COCKPIT." "$data/NW" "$data/NC" "$data/NE" \
              "$data/SW" "$data/SC" "$data/SE" usr/share/applications/voranex.desktop \
              usr/share/icons/hicolor/scalable/apps/voranex.svg usr/share/man/man6/voranex.6.gz \
              usr/share/doc/voranex/copyright usr/share/doc/voranex/changelog.Debian.gz; do
    [ -s "$root/$file" ] || fail "$file is not in the package"
  done
  local unexpected
  unexpected=$(dpkg-deb --contents "$deb" | awk '{print $6}' |
               grep -v -E '^\./usr/(games|lib/([a-z0-9_-]+/)?voranex|share/(games/voranex|applications|icons|man|doc/voranex))' |
               grep -v -E '^\./(usr/|usr/lib/|usr/lib/[a-z0-9_-]+/|usr/share/|usr/share/games/|usr/share/doc/)?$' || true)
  [ -z "$unexpected" ] || fail "files the package should not hold: $unexpected"

  # The menu entry starts the installed program, with the icon the package holds.
  local entry="$root/usr/share/applications/voranex.desktop"
  grep -qx "Exec=/usr/games/voranex" "$entry" || fail "the desktop entry does not start /usr/games/voranex"
  grep -qx "Icon=voranex" "$entry" || fail "the desktop entry's icon"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "the desktop entry is not valid"
  fi
  # Outputs are taken whole before they are searched: with pipefail, a grep -q
  # that stops at its match would let a writer that goes on die of SIGPIPE.
  zcat "$root/usr/share/man/man6/voranex.6.gz" >"$work/manual.6"
  grep -q "^\.SH KEYS OF THE GAME" "$work/manual.6" || fail "manual page without the keys"
  # The changelog's latest entry is this version.
  zcat "$root/usr/share/doc/voranex/changelog.Debian.gz" >"$work/changelog"
  head -n 1 "$work/changelog" | grep -q "^voranex ($version) " || fail "the changelog does not begin with version $version"
  head -n 1 "$root/usr/share/doc/voranex/copyright" |
    grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
    fail "the copyright file is not machine-readable"
  file "$root/usr/games/voranex" | grep -q ", stripped" || fail "the program is not stripped"

  "$root/usr/games/voranex" --version | grep -qx "voranex [0-9.]*" || fail "--version"
  # The window is a module beside the program, loaded only for a window: the
  # program itself needs no SDL, and finds the module for the window's keys.
  find "$root/usr/lib" -name voranex-window.so | grep -q . || fail "the window module is not in the package"
  ! ldd "$root/usr/games/voranex" | grep -q libSDL2 || fail "the program itself loads SDL"
  "$root/usr/games/voranex" --help >"$work/help.txt"
  if ! grep -q "Keys of the window" "$work/help.txt"; then
    # What the loader would have met, for the report.
    find "$root/usr/lib" -name voranex-window.so -exec ls -l {} \; -exec ldd {} \;
    fail "the unpacked program does not find its window module"
  fi
  fly "$root/usr/games/voranex" "$work/empty"
  cmp -s "$work/empty/flying.bin" "$root/$data/COCKPIT." && fail "the shot shows the cockpit picture untouched"
  echo "the unpacked program flew from an empty folder with its data beside it"
}

# Everything on the system whose path names voranex: what an install may leave.
traces() {
  find /usr /etc /var/lib/dpkg/info /var/games -path '*voranex*' 2>/dev/null | sort || true
}

check_installed() {
  [ "$(id -u)" -eq 0 ] || skip "installing a package into the system needs root"
  command -v dpkg >/dev/null || skip "dpkg is not installed"
  # Runs of this test from other build folders take their turns.
  exec 9>/var/lock/voranex-package-test.lock
  flock 9
  local state
  state=$(dpkg-query -W -f='${db:Status-Abbrev}' voranex 2>/dev/null || true)
  case "$state" in
    "" | un*) ;;
    *) skip "a voranex package is installed on this system ($state): left alone (dpkg -r voranex lets the test run)" ;;
  esac
  make_package
  traces >"$work/before.txt"

  # dpkg does not wait for its lock: another install may be running.
  local tries=0
  installed_by_us=yes
  until dpkg -i "$deb" >"$work/dpkg.log" 2>&1; do
    grep -q "lock" "$work/dpkg.log" && [ $((tries += 1)) -lt 60 ] || { cat "$work/dpkg.log"; fail "dpkg -i"; }
    sleep 2
  done
  [ "$(dpkg-query -W -f='${db:Status-Abbrev}' voranex)" = "ii " ] || fail "the package is not installed"
  [ -x /usr/games/voranex ] || fail "no /usr/games/voranex"

  fly /usr/games/voranex "$work/empty"
  [ "$(PATH=/usr/bin:/bin:/usr/games voranex --version)" = "$(/usr/games/voranex --version)" ] ||
    fail "voranex on the PATH is not the installed one"
  dpkg -V voranex >"$work/verify.txt" 2>&1 || true
  [ ! -s "$work/verify.txt" ] || { cat "$work/verify.txt"; fail "the installed files changed"; }
  echo "the installed program flew from an empty folder"

  tries=0
  until dpkg -r voranex >"$work/dpkg.log" 2>&1; do
    grep -q "lock" "$work/dpkg.log" && [ $((tries += 1)) -lt 60 ] || { cat "$work/dpkg.log"; fail "dpkg -r"; }
    sleep 2
  done
  installed_by_us=
  state=$(dpkg-query -W -f='${db:Status-Abbrev}' voranex 2>/dev/null || true)
  case "$state" in "" | un*) ;; *) fail "after dpkg -r the package is still known as $state" ;; esac
  traces >"$work/after.txt"
  diff "$work/before.txt" "$work/after.txt" || fail "dpkg -r left files behind (or took some away)"
  echo "dpkg -r removed it and left nothing behind"
}

case "$mode" in
  lintian) check_lintian ;;
  unpacked) check_unpacked ;;
  installed) check_installed ;;
  *) fail "unknown mode $mode" ;;
esac
