#!/usr/bin/env bash
# Runs browser_test.js in Debian's Chromium, headless (tests/lib/web.sh).
# usage: browser_test.sh NATIVE_VELMORA WEB_DIR SOURCE_DIR
set -uo pipefail
source "$(dirname "$0")/../lib/web.sh"
web_chromium_run browser_test.js "$@"
