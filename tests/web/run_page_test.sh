#!/usr/bin/env bash
# The page's test as CTest runs it: builds the page (tools/web.sh), installs
# playwright-core from the lock file when it is missing (npm ci, no browser
# download: the browser is Debian's chromium) and flies the page against the
# headless program (page_test.mjs).
#
#   run_page_test.sh VORANEX DATA_DIR WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
program=$1 data=$2 work=$3

for tool in emcmake node npm; do
  command -v "$tool" >/dev/null || { echo "page test: $tool is missing: run tools/install-deps.sh" >&2; exit 1; }
done
[ -x /usr/bin/chromium ] || { echo "page test: /usr/bin/chromium is missing: run tools/install-deps.sh" >&2; exit 1; }

if [ ! -f "$here/node_modules/playwright-core/package.json" ] ||
   [ "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ]; then
  (cd "$here" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

# The native build's own tools make the page's data.
"$root/tools/web.sh" --work "$work/build" --out "$work/page" --host-tools "$(dirname "$program")"
exec node "$here/page_test.mjs" --page "$work/page" --program "$program" --data "$data" --work "$work/run"
