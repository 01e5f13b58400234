# Sourced by the fault scripts (record-faults.sh, output-faults.sh): a scratch
# folder $work for the run, small tmpfs mounts in it, and both removed at the
# end however the script ends; `fail` counts what went wrong.
#   . tools/fault-scratch.sh NAME     (NAME starts every line the script says)
fault_name=$1
work=$(mktemp -d "/tmp/voranex-$fault_name.XXXXXX")
mounts=()
cleanup() {
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "$fault_name: FAIL: $*"; failures=$((failures + 1)); }

mount_small() {  # mount_small DIR SIZE: a tmpfs of SIZE, or false
  mkdir -p "$1"
  mount -t tmpfs -o "size=$2" tmpfs "$1" 2>/dev/null || return 1
  mounts+=("$1")
}
