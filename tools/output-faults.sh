#!/usr/bin/env bash
# Every file the program writes, under every hazard that can stand in its
# place, through the real program run headless. Prints a table of what
# happens and fails on any case that does not go as it must:
#  - a link the user made (to a file kept elsewhere): written through, the
#    link kept;
#  - a dangling link, a folder, a fifo, a device node, a read-only file (as a
#    user who may not write it) and a full disk (a small tmpfs): refused or
#    failed with one line naming the file, at once and without waiting on
#    anything, the thing left exactly as it was, nothing made elsewhere and
#    nothing half-written left behind; the run ends with the output's status.
# Device nodes, another user and mounts are tried and skipped (with a word)
# where they are not permitted.
#
#   tools/output-faults.sh [PROGRAM]     (default build/bin/voranex)
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/bin/voranex}")
. tools/fault-scratch.sh output-faults
chmod 755 "$work"
because() { [ -n "$why" ] || why=$1; }  # the first reason a case fails

pilot=$' 1 \r\nACE\r\nAIRMAN\r\n 5\r\n'
printf '%s' "$pilot" >"$work/pilot"
printf 'pset 1 1 1\n' >"$work/picture.draw"
printf 'wait 1\ndump d\n' >"$work/dump.script"
printf 'wait 1\nshot s\n' >"$work/shot.script"
printf 'line P\nprompt\n' >"$work/printer.script"
printf 'line\nline ACE\nline 5\nline y\nkey L\nprompt\nline n\n' >"$work/sound.script"
printf 'wait 1\n' >"$work/wav.script"
printf 'line\nline 5\nline n\nkey L\nprompt\nline n\n' >"$work/flight.script"          # a pilot on record
printf 'line\nline ACE\nline 5\nline n\nkey L\nprompt\nline n\n' >"$work/new.script"  # the name asked
chmod 644 "$work"/*.script "$work/picture.draw"

# Each output: the file it writes in a folder, how the program is made to
# write it there, and the status of a run whose output fails (the printer
# and the record are the game's: it tells and goes on).
outputs=(draw manual dump shot printer speaker ports wav recording record)
declare -A file=([draw]=out.bin [manual]=voranex.6 [dump]=d.json [shot]=s.png [printer]=printer.txt
  [speaker]=speaker.txt [ports]=speaker_ports.txt [wav]=run.wav [recording]=run.rec [record]=PLAYER.DAT)
declare -A failed_status=([draw]=1 [manual]=1 [dump]=1 [shot]=1 [printer]=0 [speaker]=1 [ports]=1 [wav]=1
  [recording]=1 [record]=0)
declare -A label=([draw]="--draw --out" [manual]="--manual-page" [dump]="dump .json" [shot]="shot .png"
  [printer]="printer.txt" [speaker]="speaker.txt" [ports]="speaker_ports.txt" [wav]="--wav" [recording]="--record"
  [record]="PLAYER.DAT")
# Whole files replace their target at the end; logs and the recording grow in place.
declare -A grows=([printer]=1 [speaker]=1 [ports]=1 [recording]=1)

as_user=()  # the read-only case runs as a user who may not write the file
if [ "$(id -u)" -eq 0 ]; then
  if command -v setpriv >/dev/null && setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$program" 2>/dev/null; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  else
    as_user=(none)
  fi
fi

# run OUTPUT FOLDER [SCRIPT]: the program writes the output in FOLDER; its
# status, its standard error in $work/stderr. Never waits more than 20 s.
run() {
  local output=$1 folder=$2 script=${3:-}
  local home="$work/home-$RANDOM$RANDOM"
  mkdir -m 777 "$home"
  local args
  case $output in
    draw) args=(--draw "$work/picture.draw" --out "$folder/out.bin") ;;
    manual) args=(--manual-page "$folder/voranex.6") ;;
    dump | shot | printer | speaker | ports | wav)
      local s=$output
      [ "$output" = ports ] && s=speaker
      [ "$output" = speaker ] && s=sound
      [ "$output" = ports ] && s=sound
      args=(--headless --script "$work/$s.script" --dir "$home" --out "$folder")
      [ "$output" = wav ] && args+=(--wav "$folder/run.wav")
      ;;
    recording) args=(--headless --script "$work/new.script" --dir "$home" --out "$home" --record "$folder/run.rec") ;;
    record) args=(--headless --script "$work/$script.script" --dir "$folder" --out "$home") ;;
  esac
  local status=0
  timeout 20 "${runner[@]}" "$program" "${args[@]}" >/dev/null 2>"$work/stderr" || status=$?
  return $status
}

# The state of a path, to see that it is left as it was.
state() {
  local p=$1
  if [ -L "$p" ]; then echo "link $(readlink "$p")"; elif [ -d "$p" ]; then echo "folder $(ls -A "$p")"; elif [ -p "$p" ]; then
    echo fifo
  elif [ -c "$p" ]; then echo "device $(stat -c %t:%T "$p")"; elif [ -f "$p" ]; then echo "file $(stat -c %a "$p") $(md5sum <"$p")"; else
    echo none
  fi
}


declare -A cell
hazards=(link dangling folder fifo device readonly full)
declare -A told=([dangling]="which is not there" [folder]="is a folder" [fifo]="is a fifo" [device]="is a device"
  [readonly]="is read-only" [full]="No space left on device")

for output in "${outputs[@]}"; do
  for hazard in "${hazards[@]}"; do
    case_dir="$work/$output-$hazard"
    mkdir -p "$case_dir"
    chmod 777 "$case_dir"
    target="$case_dir/${file[$output]}"
    runner=()
    script=new
    skip=""
    # What stands there before the run.
    case $hazard in
      link)
        mkdir -p "$work/kept-$output"
        cp "$work/pilot" "$work/kept-$output/file"
        ln -s "$work/kept-$output/file" "$target"
        script=flight
        ;;
      dangling)
        mkdir -p "$work/elsewhere"
        ln -s "$work/elsewhere/$output" "$target"
        ;;
      folder) mkdir -p "$target/inside" ;;
      fifo) mkfifo "$target" ;;
      device) mknod "$target" c 1 3 2>/dev/null || skip="device nodes cannot be made here" ;;
      readonly)
        cp "$work/pilot" "$target"
        chmod 444 "$target"
        script=flight
        if [ "${as_user[0]:-}" = none ]; then
          skip="no other user to run as"
        elif [ ${#as_user[@]} -gt 0 ]; then
          runner=("${as_user[@]}")
        fi
        ;;
      full)
        rmdir "$case_dir"
        if mount_small "$case_dir" 64k; then
          chmod 777 "$case_dir"
          if [ "$output" = record ]; then
            cp "$work/pilot" "$target"
            script=flight
          fi
          dd if=/dev/zero of="$case_dir/filler" bs=4k 2>/dev/null || true
        else
          mkdir -p "$case_dir"
          skip="mounting is not permitted here"
        fi
        ;;
    esac
    if [ -n "$skip" ]; then
      cell[$output,$hazard]="skipped"
      echo "output-faults: skipped: ${label[$output]} × $hazard ($skip)"
      continue
    fi
    before=$(state "$target")
    status=0
    run "$output" "$case_dir" "$script" || status=$?
    said=$(cat "$work/stderr")
    why=""
    if [ $status -eq 124 ]; then
      because "the run blocked"
    elif [ "$hazard" = link ]; then
      [ $status -eq 0 ] || because "status $status: $said"
      [ -L "$target" ] || because "the link was replaced"
      if [ "$output" = record ]; then
        cmp -s "$work/pilot" "$work/kept-$output/file" || because "the record kept elsewhere changed"
      elif cmp -s "$work/pilot" "$work/kept-$output/file" || [ ! -s "$work/kept-$output/file" ]; then
        because "nothing was written through the link"
      fi
    else
      [ $status -eq "${failed_status[$output]}" ] || because "status $status, not ${failed_status[$output]}"
      grep -q "${told[$hazard]}" <<<"$said" || because "not told (${told[$hazard]}): $said"
      grep -qF "${file[$output]}" <<<"$said" || because "the file is not named: $said"
      if [ "$hazard" = full ] && [ -n "${grows[$output]:-}" ]; then
        :  # a log that grows in place keeps what fitted
      else
        [ "$(state "$target")" = "$before" ] || because "changed from '$before' to '$(state "$target")'"
      fi
      if compgen -G "$case_dir/*.new-*" >/dev/null; then because "a temporary was left: $(ls "$case_dir")"; fi
      if [ "$hazard" = dangling ] && [ -e "$work/elsewhere/$output" ]; then because "the link's target was made"; fi
    fi
    if [ -n "$why" ]; then
      cell[$output,$hazard]="FAIL"
      fail "${label[$output]} × $hazard: $why"
    elif [ "$hazard" = link ]; then
      cell[$output,$hazard]="through"
    else
      cell[$output,$hazard]="told, $status"
    fi
  done
done

# The table: "through" = written through the link; "told, N" = refused or
# failed with one line naming the file, left as it was, status N.
printf 'output-faults: %-18s' ""
for hazard in "${hazards[@]}"; do printf '| %-9s' "$hazard"; done
echo
for output in "${outputs[@]}"; do
  printf 'output-faults: %-18s' "${label[$output]}"
  for hazard in "${hazards[@]}"; do printf '| %-9s' "${cell[$output,$hazard]}"; done
  echo
done
[ $failures -eq 0 ]
