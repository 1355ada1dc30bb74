# Shared setup of the page tests, sourced by tests/web/*_test.sh.
#
#   source "$(dirname "$0")/../lib/web.sh"
#   web_chromium_run SCRIPT.js NATIVE_VELMORA WEB_DIR SOURCE_DIR
#
# Runs tests/web/SCRIPT.js in Debian's Chromium, headless, through
# puppeteer-core from npm (installed in tests/web from package-lock.json
# when missing). Skips without node, Chromium (CHROMIUM names another) or a
# browser build in WEB_DIR (scripts/build_web.sh).

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

web_chromium_run() {
  local script=$1 here chromium=${CHROMIUM:-/usr/bin/chromium}
  shift
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../web" && pwd)
  t_need node
  [[ -x $chromium ]] || t_skip "no Chromium at $chromium; install it with: apt-get install chromium"
  [[ -f $2/index.html && -f $2/velmora.wasm ]] || t_skip "no browser build in $2 (scripts/build_web.sh)"
  if [[ ! -d $here/node_modules/puppeteer-core ]]; then
    t_need npm
    (cd "$here" && npm ci --no-audit --no-fund >"$here/npm.log" 2>&1) ||
      { tail -n 5 "$here/npm.log"; t_skip "npm could not install puppeteer-core"; }
  fi
  CHROMIUM=$chromium node "$here/$script" "$@"
}
