#!/usr/bin/env bash
# The Debian package as a player gets it: cpack builds it from the build
# folder, dpkg -x unpacks it into a scratch root, and the unpacked program
# flies a short headless script from an empty folder, finding its data beside
# itself (usr/share/voranex next to usr/bin).
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/package/voranex_*.deb)
[ -f "${debs[0]}" ] || fail "no package in $work/package"
deb=${debs[0]}
echo "package: $(basename "$deb")"
depends=$(dpkg-deb --field "$deb" Depends)
echo "depends: $depends"
case "$depends" in *libsdl2*) ;; *) fail "the package does not depend on SDL2: $depends" ;; esac
[ "$(dpkg-deb --field "$deb" Section)" = games ] || fail "section"

root="$work/root"
dpkg -x "$deb" "$root"
for file in usr/bin/voranex usr/share/voranex/INTRO. usr/share/voranex/COCKPIT. \
            usr/share/voranex/NW usr/share/voranex/NC usr/share/voranex/NE \
            usr/share/voranex/SW usr/share/voranex/SC usr/share/voranex/SE \
            usr/share/applications/voranex.desktop usr/share/icons/hicolor/scalable/apps/voranex.svg \
            usr/share/man/man6/voranex.6; do
  [ -s "$root/$file" ] || fail "$file is not in the package"
done
grep -qx "Exec=voranex" "$root/usr/share/applications/voranex.desktop" || fail "desktop entry"
grep -q "^\.SH KEYS OF THE GAME" "$root/usr/share/man/man6/voranex.6" || fail "manual page without the keys"
unexpected=$(dpkg-deb --contents "$deb" | awk '{print $6}' |
             grep -v -E '^\./usr/(bin|lib/([a-z0-9_-]+/)?voranex|share/(voranex|applications|icons|man|doc))' |
             grep -v -E '^\./(usr/|usr/share/|usr/lib/)?$' || true)
[ -z "$unexpected" ] || fail "files the package should not hold: $unexpected"

"$root/usr/bin/voranex" --version | grep -qx "voranex [0-9.]*" || fail "--version"
# The window is a module beside the program, loaded only for a window: the
# program itself needs no SDL, and finds the module for the window's keys.
find "$root/usr/lib" -name voranex-window.so | grep -q . || fail "the window module is not in the package"
! ldd "$root/usr/bin/voranex" | grep -q libSDL2 || fail "the program itself loads SDL"
"$root/usr/bin/voranex" --help | grep -q "Keys of the window" || fail "the unpacked program does not find its window module"

play="$work/empty"
mkdir "$play"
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
line n
SCRIPT
(cd "$play" && "$root/usr/bin/voranex" --headless --script "$work/flight.script" >"$work/out.txt" 2>"$work/err.txt") ||
  { cat "$work/err.txt"; fail "the unpacked program did not fly the script"; }
[ ! -s "$work/err.txt" ] || { cat "$work/err.txt"; fail "the unpacked program complained"; }
grep -q "Maverick" "$play/PLAYER.DAT" || fail "no pilot record in the folder it ran in"
[ -s "$play/flying.png" ] || fail "no shot"
cmp -s "$play/flying.bin" "$root/usr/share/voranex/COCKPIT." && fail "the shot shows the cockpit picture untouched"
echo "the unpacked program flew from an empty folder with its data beside it"
