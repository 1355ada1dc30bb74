#!/usr/bin/env bash
# Runs browser_test.js in Debian's Chromium, headless, through puppeteer-core
# from npm (installed here from package-lock.json when missing).
# usage: browser_test.sh NATIVE_VELMORA WEB_DIR SOURCE_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
chromium=${CHROMIUM:-/usr/bin/chromium}
command -v node >/dev/null 2>&1 || { echo "SKIP: node is missing (apt-get install nodejs)"; exit 77; }
[[ -x $chromium ]] || { echo "SKIP: no Chromium at $chromium (apt-get install chromium)"; exit 77; }
[[ -f $2/index.html && -f $2/velmora.wasm ]] || { echo "SKIP: no browser build in $2"; exit 77; }
if [[ ! -d $here/node_modules/puppeteer-core ]]; then
  command -v npm >/dev/null 2>&1 || { echo "SKIP: npm is missing (apt-get install npm)"; exit 77; }
  (cd "$here" && npm ci --no-audit --no-fund >"$here/npm.log" 2>&1) ||
    { tail -n 5 "$here/npm.log"; echo "SKIP: npm could not install puppeteer-core"; exit 77; }
fi
CHROMIUM=$chromium exec node "$here/browser_test.js" "$@"
