#!/usr/bin/env bash
# Runs app_test.js in Debian's Chromium, headless, through puppeteer-core
# from npm (installed here from package-lock.json when missing).
# usage: app_test.sh NATIVE_VELMORA WEB_DIR SOURCE_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/common.sh"
chromium=${CHROMIUM:-/usr/bin/chromium}
t_need node
[[ -x $chromium ]] || t_skip "no Chromium at $chromium; install it with: apt-get install chromium"
[[ -f $2/index.html && -f $2/velmora.wasm ]] || t_skip "no browser build in $2 (scripts/build_web.sh)"
if [[ ! -d $here/node_modules/puppeteer-core ]]; then
  t_need npm
  (cd "$here" && npm ci --no-audit --no-fund >"$here/npm.log" 2>&1) ||
    { tail -n 5 "$here/npm.log"; t_skip "npm could not install puppeteer-core"; }
fi
CHROMIUM=$chromium node "$here/app_test.js" "$@"
