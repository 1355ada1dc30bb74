#!/usr/bin/env bash
# Runs app_test.js in Debian's Chromium, headless (tests/lib/web.sh).
# usage: app_test.sh NATIVE_VELMORA WEB_DIR SOURCE_DIR
set -uo pipefail
source "$(dirname "$0")/../lib/web.sh"
web_chromium_run app_test.js "$@"
