#!/usr/bin/env bash
# Lists the program's own code that nothing calls, and fails on any of it not
# in tools/unused-code.allow.
#
# The program is built unoptimised in build-unused/ (nothing inlined away, so
# that a function called only inside its own file still shows as called), each
# function and object in a section of its own, and every inline function given
# a copy in each file that sees it (so that one nothing calls shows too). It is
# linked again with the project's libraries whole, the linker dropping every
# section nothing reaches from main, and what it dropped of namespace vx is
# named. The window module is linked as it is, and the page's pure parts with
# its libraries, reached from the functions its emscripten-only files name:
# what they reach is not reported, what they drop of their own files is.
#
# tools/unused-code.allow: one name a line as the report gives it ("*" for any
# text), then " -- " and why it stays. A line whose name is no longer reported
# fails too, so the list stays as short as the truth. UNUSED_BUILD sets the
# build folder, JOBS the build's jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${UNUSED_BUILD:-build-unused}
jobs=${JOBS:-$(nproc)}
allow=tools/unused-code.allow
work=$build/unused-code
mkdir -p "$build"
if ! { cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DVORANEX_BENCH=OFF \
         "-DCMAKE_CXX_FLAGS=-ffunction-sections -fdata-sections -fkeep-inline-functions -fvisibility-inlines-hidden" \
         -DCMAKE_EXE_LINKER_FLAGS=-Wl,--gc-sections -DCMAKE_MODULE_LINKER_FLAGS=-Wl,--gc-sections &&
       cmake --build "$build" -j "$jobs" --target voranex voranex_window_module voranex_web_pure; } \
       >"$build/unused-code-build.log" 2>&1; then
  cat "$build/unused-code-build.log" >&2
  exit 1
fi
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
cd "$build"

# The link command ninja runs for a target, without what runs after it.
link_of() {
  local command
  command=$(ninja -t commands "$1" | tail -n 1)
  command=${command#: && }
  printf '%s\n' "${command%% && *}"
}
# The words of a link command one a line, written to `$2` instead of its own
# output (the build's paths hold no blanks).
link_words() {
  local words i
  read -r -a words <<<"$1"
  for ((i = 0; i < ${#words[@]}; i++)); do [[ ${words[i]} == -o ]] && words[i + 1]=$2; done
  printf '%s\n' "${words[@]}"
}
# The demangled names a linked file defines.
defined_names() { nm -C --defined-only "$1" | cut -c20- | sort -u; }

# The program, the project's libraries whole.
mapfile -t program < <(link_words "$(link_of bin/voranex)" "$work/voranex")
whole=() libraries=()
for word in "${program[@]}"; do
  if [[ $word == *.a && $word != /* ]]; then
    whole+=("-Wl,--whole-archive" "$word" "-Wl,--no-whole-archive")
    libraries+=("$word")
  else
    whole+=("$word")
  fi
done
"${whole[@]}" -Wl,--gc-sections -Wl,--print-gc-sections 2>"$work/dropped.txt"
defined_names "$work/voranex" >"$work/used.txt"

# The window module, as it is linked, dropping what it does not reach; what it
# dropped of its own files counts too.
mapfile -t module < <(link_words "$(link_of voranex-window.so)" "$work/window.so")
"${module[@]}" -Wl,--gc-sections -Wl,--print-gc-sections 2>&1 | grep "in file 'backends/sdl/" >>"$work/dropped.txt" || true
defined_names "$work/window.so" >>"$work/used.txt"

# The page: its pure parts and its libraries (app/CMakeLists.txt: the game and
# what lies under it, not the command line, the recordings, the headless
# machine nor backends/common), reached from the functions its emscripten-only
# files name; what it dropped of its pure parts counts too.
mapfile -t pure < <(find backends/web/CMakeFiles/voranex_web_pure.dir -name '*.o' | sort)
page_libraries=()
for library in "${libraries[@]}"; do
  [[ $library =~ (command_line|recorded_run|headless|backend_common)\.a$ ]] || page_libraries+=("$library")
done
grep -ohE '[A-Za-z_][A-Za-z0-9_]*' ../backends/web/page_backend.cpp ../app/page_main.cpp | sort -u >"$work/page-words.txt"
nm --defined-only -g "${pure[@]}" "${page_libraries[@]}" 2>/dev/null | awk 'NF == 3 && $2 ~ /^[TW]$/ { print $3 }' |
  sort -u >"$work/page-symbols.txt"
paste -d ' ' "$work/page-symbols.txt" <(c++filt <"$work/page-symbols.txt") |
  awk 'NR == FNR { named[$1] = 1; next }
       { name = substr($0, index($0, " ") + 1); sub(/\(.*/, "", name); sub(/\[abi:[^]]*\]$/, "", name)
         n = split(name, part, "::")
         if (part[n] in named) print "-Wl,--undefined=" $1 }' "$work/page-words.txt" - >"$work/page-roots.txt"
mapfile -t roots <"$work/page-roots.txt"
c++ -Wl,-e,0 -o "$work/page" "${pure[@]}" "${roots[@]}" "${page_libraries[@]}" \
  -Wl,--gc-sections -Wl,--print-gc-sections -Wl,--unresolved-symbols=ignore-all 2>&1 |
  grep "in file 'backends/web/" >>"$work/dropped.txt" || true
defined_names "$work/page" >>"$work/used.txt"
sort -u -o "$work/used.txt" "$work/used.txt"

# What the links dropped of namespace vx, nothing above reaching it:
# its kind of section, whether it was inline (a section group of its own), its
# name and its file. Left out: a file's own constants, the conversions of a
# lambda to a function, lambdas that initialise a constant (run as the program
# is compiled), the inline constructors, destructors and assignments (the
# compiler writes them for every class), and a function template's inline
# copies (what made them reached them, inlined them in, or is named itself).
awk -v q="'" '/removing unused section/ {
    s = substr($0, index($0, "section " q) + 9); end = index(s, q); section = substr(s, 1, end - 1)
    file = substr(s, end); file = substr(file, index(file, "in file " q) + 9); file = substr(file, 1, length(file) - 1)
    group = index(section, "["); if (group > 0) section = substr(section, 1, group - 1)
    at = index(section, "._Z"); if (at == 0) next
    mangled = substr(section, at + 1)
    if (mangled !~ /^_Z(TV|TI|TS|GV|Z|GVZ)?NK?2vx/) next
    kind = substr(section, 2, at - 2)
    if (kind !~ /^text/ && (mangled ~ /_GLOBAL__N_1/ || mangled ~ /^_ZNK?2vxL/)) next
    print mangled "\t" (group > 0 ? "inline" : "own") "\t" file
  }' "$work/dropped.txt" | sort -u >"$work/dropped-vx.txt"
paste -d '\t' <(cut -f 1 "$work/dropped-vx.txt" | c++filt) <(cut -f 2- "$work/dropped-vx.txt") |
  sed 's|CMakeFiles/[^/]*/||' |
  awk -F '\t' 'NR == FNR { used[$0] = 1; next }
    ($1 in used) { next }
    {
      name = $1; gsub(/\(anonymous namespace\)/, "{anon}", name)
      lambda = index(name, "::{lambda")
      if (lambda > 0 && (name ~ /::_FUN\(/ || name ~ /::operator [^(]*\(\*\)/ ||
                         substr(name, 1, lambda - 1) !~ /\)( const)?$/)) next
      base = substr(name, 1, index(name "(", "(") - 1)
      if ($2 == "inline" && base ~ />$/) next
      if ($2 == "inline" || name ~ /\{anon\}/) {
        n = split(base, part, "::")
        owner = part[n - 1]; sub(/<.*/, "", owner)
        if (n > 1 && (part[n] == owner || part[n] == "~" owner || part[n] == "operator=")) next
      }
      print $1 "\t" $3
    }' "$work/used.txt" - |
  sort -t "$(printf '\t')" -k 1,1 -u >"$work/unused.txt"

cd - >/dev/null
# The allowed names as patterns: the report's name, a "*" standing for any text.
mapfile -t patterns < <(grep -v '^#' "$allow" | grep -v '^$' | sed 's/ -- .*//; s/[][?\\]/\\&/g')
status=0
while IFS=$'\t' read -r name file; do
  known=0
  for pattern in "${patterns[@]}"; do
    # shellcheck disable=SC2053 # matched as a pattern
    if [[ $name == $pattern ]]; then known=1 && break; fi
  done
  if ((known == 0)); then
    echo "unused: $name   ($file)"
    status=1
  fi
done <"$work/unused.txt"
index=0
while IFS= read -r line; do
  [[ -z $line || $line == '#'* ]] && continue
  pattern=${patterns[index]}
  index=$((index + 1))
  if [[ ${line%% -- *} == "$line" || -z ${line#* -- } ]]; then
    echo "$allow: no reason given: $line"
    status=1
    continue
  fi
  stale=1
  while IFS=$'\t' read -r name _; do
    # shellcheck disable=SC2053
    if [[ $name == $pattern ]]; then stale=0 && break; fi
  done <"$work/unused.txt"
  if ((stale == 1)); then
    echo "$allow: no longer unused: ${line%% -- *}"
    status=1
  fi
done <"$allow"
if ((status == 0)); then
  echo "unused code: none beyond the ${#patterns[@]} allowed in $allow"
else
  echo "unused code: remove it, or allow it in $allow with a reason"
fi
exit "$status"
