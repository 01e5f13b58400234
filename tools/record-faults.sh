#!/usr/bin/env bash
# The pilot record under hostile conditions, through the real program run
# headless. Each case must end with a clear message and nothing lost:
#  - kill -9 at random moments while flights end and the record is written,
#    a hundred times: the record is always the old one or the new one, whole;
#  - PLAYER.DAT a link to a file kept elsewhere: written through to it;
#  - a link planted under the old temporary name: never followed;
#  - PLAYER.DAT a folder: told once, the name asked once, the folder kept;
#  - a read-only folder and a full disk (small tmpfs mounts; skipped where
#    mounting is not permitted): told, the record kept as it was.
#
#   tools/record-faults.sh [PROGRAM]     (default build/bin/voranex)
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/bin/voranex}")
. tools/fault-scratch.sh record-faults
pass() { echo "record-faults: ok: $*"; }

# A flight from the start question to the next play-again question: a launch
# without throttle, the splash and the debriefing (which writes the record).
flight='line
line 5
line n
key L
prompt
'
first_flight() { printf 'line\nline %s\nline 5\nline n\nkey L\nprompt\n' "$1"; }

run() {  # run DIR SCRIPT-TEXT: the program's status; stderr in DIR/../stderr
  local dir=$1
  printf '%s' "$2" >"$work/script"
  set +e
  "$program" --headless --script "$work/script" --dir "$dir" --out "$work/out" --max-yields 100000000 2>"$work/stderr"
  local status=$?
  set -e
  return $status
}

# The record is whole: the no-pilot line, or four lines with a pilot.
whole() {
  local record=$1
  [ -f "$record" ] || return 1
  if [ "$(cat "$record")" = $' 0 \r' ]; then return 0; fi
  local lines
  lines=$(tr -d '\r' <"$record" | wc -l)
  [ "$lines" -eq 4 ] || return 1
  [ "$(head -1 "$record" | tr -d '\r')" = " 1 " ] || return 1
  sed -n 3p "$record" | tr -d '\r' | grep -qx 'AIRMAN\|CAPTAIN' || return 1
  sed -n 4p "$record" | tr -d '\r' | grep -qE '^ ?-?[0-9]+$' || return 1
}

mkdir -p "$work/out"
# The check itself must see a torn record.
for torn_sample in $' 1 \r\nACE\r\nAIR' $' 1 \r\nACE\r\n' $' 1 \r\nACE\r\nAIRMAN\r\n 1' ''; do
  printf '%s' "$torn_sample" >"$work/sample"
  if whole "$work/sample"; then fail "the wholeness check passes a torn record: $torn_sample"; fi
done
printf ' 1 \r\nACE\r\nAIRMAN\r\n 1\r\n' >"$work/sample"
whole "$work/sample" || fail "the wholeness check refuses a whole record"
has_temporaries() { compgen -G "$1/PLAYER.DAT.new-*" >/dev/null; }

# --- kill -9 around the record write -----------------------------------------
dir="$work/kill"
mkdir -p "$dir"
script="$(first_flight Pilot)"$'\n'
for _ in $(seq 1 300); do script+="line y
$flight"; done
torn=0
leftovers=0
records=0
# Where strace is at hand (and may trace here), every flush to the disk is
# slowed by 20 ms, so that most kills land inside a write, between its first
# byte and its rename.
slow=()
if command -v strace >/dev/null && strace -f -o /dev/null -e trace=fsync -e inject=fsync:delay_enter=1 true 2>/dev/null; then
  slow=(strace -f -o /dev/null -e trace=fsync -e inject=fsync:delay_enter=20000)
fi
for i in $(seq 1 100); do
  # Odd runs begin without a record: the kill may come while it is created.
  if [ $((i % 2)) -eq 1 ]; then rm -f "$dir/PLAYER.DAT"; fi
  if [ -f "$dir/PLAYER.DAT" ]; then s="line
$flight"; for _ in $(seq 1 300); do s+="line y
$flight"; done; else s=$script; fi
  printf '%s' "$s" >"$work/script-kill"
  "${slow[@]}" "$program" --headless --script "$work/script-kill" --dir "$dir" --out "$work/out" \
    --max-yields 100000000 2>/dev/null &
  pid=$!
  sleep "$(printf '0.%03d' $((RANDOM % 300 + 50)))"  # the traced program is started by then
  victim=$pid
  [ ${#slow[@]} -gt 0 ] && victim=$(pgrep -P "$pid" || echo "$pid")
  kill -9 "$victim" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if has_temporaries "$dir"; then leftovers=$((leftovers + 1)); fi
  if [ -e "$dir/PLAYER.DAT" ]; then records=$((records + 1)); fi
  if [ -e "$dir/PLAYER.DAT" ] && ! whole "$dir/PLAYER.DAT"; then
    torn=$((torn + 1))
    cp "$dir/PLAYER.DAT" "$work/torn-$i"
  fi
done
# The next write removes what the kills left.
run "$dir" "$(if [ -f "$dir/PLAYER.DAT" ] && whole "$dir/PLAYER.DAT" && [ "$(head -1 "$dir/PLAYER.DAT" | tr -d '\r')" = " 1 " ]; then printf 'line\n%sline n\n' "$flight"; else first_flight Pilot; printf 'line n\n'; fi)" || true
if [ $records -eq 0 ]; then
  fail "no run wrote a record before its kill: the kills tried nothing"
elif [ $torn -eq 0 ]; then
  pass "100 kills -9 during flights and record writes: the record always whole ($leftovers kills came inside a write and left a temporary beside it)"
else
  fail "$torn of 100 kills left a torn record (kept in $work)"
  trap - EXIT
fi
if has_temporaries "$dir"; then fail "temporaries left after the next write"; else pass "the next write removed the temporaries"; fi

# --- PLAYER.DAT a link to a record kept elsewhere -----------------------------
dir="$work/link"
mkdir -p "$dir" "$work/kept"
printf ' 1 \r\nACE\r\nAIRMAN\r\n 5\r\n' >"$work/kept/pilot.dat"
ln -s "$work/kept/pilot.dat" "$dir/PLAYER.DAT"
if run "$dir" "line
$flight
line n
" && [ -L "$dir/PLAYER.DAT" ] && [ "$(cat "$work/kept/pilot.dat")" = $' 1 \r\nACE\r\nAIRMAN\r\n 5\r' ]; then
  pass "a record that is a link is written through to its target, the link kept"
else
  fail "a record that is a link: $(ls -l "$dir"; cat "$work/stderr")"
fi

# --- a link planted under the old temporary name -----------------------------
dir="$work/planted"
mkdir -p "$dir"
printf 'precious' >"$work/victim"
printf ' 1 \r\nACE\r\nAIRMAN\r\n 5\r\n' >"$dir/PLAYER.DAT"
ln -s "$work/victim" "$dir/PLAYER.DAT.new"
if run "$dir" "line
$flight
line n
" && [ "$(cat "$work/victim")" = precious ] && [ ! -L "$dir/PLAYER.DAT" ] && whole "$dir/PLAYER.DAT"; then
  pass "a planted link beside the record is never followed"
else
  fail "a planted link: $(cat "$work/victim")"
fi

# --- PLAYER.DAT a folder -------------------------------------------------------
dir="$work/folder"
mkdir -p "$dir/PLAYER.DAT"
if run "$dir" "$(first_flight Ace)
line y
${flight}line n
" && grep -q "PLAYER.DAT is a folder" "$work/stderr" && [ "$(grep -c "is a folder" "$work/stderr")" -eq 1 ] &&
  [ -d "$dir/PLAYER.DAT" ]; then
  pass "a record that is a folder: told once, the name asked once, two flights flown"
else
  fail "a record that is a folder: $(cat "$work/stderr")"
fi

# --- a read-only folder and a full disk ---------------------------------------
if mount_small "$work/readonly" 1m; then
  dir="$work/readonly"
  printf ' 1 \r\nACE\r\nAIRMAN\r\n 5\r\n' >"$dir/PLAYER.DAT"
  mount -o remount,ro "$dir"
  if run "$dir" "line
${flight}line n
" && grep -q "PLAYER.DAT cannot be written" "$work/stderr" &&
    [ "$(cat "$dir/PLAYER.DAT")" = $' 1 \r\nACE\r\nAIRMAN\r\n 5\r' ]; then
    pass "a read-only folder: told ($(grep -m1 "cannot be written" "$work/stderr")), the record kept"
  else
    fail "a read-only folder: $(cat "$work/stderr")"
  fi
else
  echo "record-faults: skipped: the read-only folder (mounting is not permitted here)"
fi
if mount_small "$work/full" 64k; then
  dir="$work/full"
  printf ' 1 \r\nACE\r\nAIRMAN\r\n 5\r\n' >"$dir/PLAYER.DAT"
  dd if=/dev/zero of="$dir/filler" bs=4k 2>/dev/null || true
  if run "$dir" "line
${flight}line n
" && grep -q "PLAYER.DAT cannot be written" "$work/stderr" &&
    [ "$(cat "$dir/PLAYER.DAT")" = $' 1 \r\nACE\r\nAIRMAN\r\n 5\r' ] && ! has_temporaries "$dir"; then
    pass "a full disk: told ($(grep -m1 "cannot be written" "$work/stderr")), the record kept"
  else
    fail "a full disk: $(cat "$work/stderr"; ls -la "$dir")"
  fi
else
  echo "record-faults: skipped: the full disk (mounting is not permitted here)"
fi

[ $failures -eq 0 ]
