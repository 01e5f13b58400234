#!/usr/bin/env bash
# Every C++ file of the tree as clang-format writes it (.clang-format): lists
# the files that differ and fails if any does. `clang-format -i FILE` mends one.
#
#   tools/check-format.sh
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format)
differ=()
while IFS= read -r -d '' file; do
  "$format" --style=file "$file" | cmp -s - "$file" || differ+=("$file")
done < <(git ls-files -z '*.cpp' '*.h')
if [ ${#differ[@]} -gt 0 ]; then
  printf 'check-format: not as clang-format writes it: %s\n' "${differ[@]}"
  exit 1
fi
echo "check-format: every file as clang-format writes it"
