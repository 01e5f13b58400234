#!/usr/bin/env bash
# Builds VORANEX as a web page into a folder any static host can serve:
# index.html, voranex.js, voranex.wasm and voranex.data (the pictures and
# maps). With --serve it then serves that folder on 127.0.0.1 for a try.
#
#   tools/web.sh [--out FOLDER] [--work FOLDER] [--host-tools BIN] [--serve [PORT]]
#
# Uses Debian's emscripten (tools/install-deps.sh installs it); the build-time
# tools come from a native build of their own in build-web/host, or from the
# bin folder of another native build (--host-tools).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
work=build-web
out=
serve=
port=8000
host_tools=
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --host-tools) host_tools=$2; shift 2 ;;
    --serve)
      serve=1; shift
      if [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; then port=$1; shift; fi ;;
    -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
done
mkdir -p "$work"
work=$(cd "$work" && pwd)
out=${out:-$work/page}
command -v emcmake >/dev/null || { echo "web.sh: emscripten is missing: run tools/install-deps.sh" >&2; exit 1; }
# Debian's emscripten finds its node modules here and needs no network.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=${WEB_JOBS:-4}

if [ -z "$host_tools" ]; then
  cmake -S . -B "$work/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORANEX_WINDOW=OFF -DBUILD_TESTING=OFF \
    -DVORANEX_BENCH=OFF >/dev/null
  cmake --build "$work/host" -j "$jobs" --target voranex_font_to_cpp make_instrument_tables make_digit_paths \
    make_picture make_maps make_video_tables
  host_tools=$work/host/bin
fi
host_tools=$(cd "$host_tools" && pwd)

emcmake cmake -S . -B "$work/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORANEX_WERROR=ON -DVORANEX_WINDOW=OFF \
  -DBUILD_TESTING=OFF -DVORANEX_BENCH=OFF -DVORANEX_HOST_TOOLS="$host_tools" >/dev/null
cmake --build "$work/wasm" -j "$jobs" --target voranex

mkdir -p "$out"
cp backends/web/page/index.html "$out/"
for part in voranex.js voranex.wasm voranex.data; do cp "$work/wasm/bin/$part" "$out/"; done
total=$(cat "$out"/voranex.js "$out"/voranex.wasm "$out"/voranex.data | wc -c)
echo "web.sh: the page is in $out ($total bytes: wasm + js + data)"

if [ -n "$serve" ]; then
  echo "web.sh: serving http://127.0.0.1:$port/ (Ctrl+C ends it)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
fi
