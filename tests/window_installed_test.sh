#!/usr/bin/env bash
# The installed program in a window, started from / as a desktop's menu
# starts it: it reads its stage and sheets from its data folder (it says
# nothing on standard error, so no sheet was missing), shows the very frames
# that its recording replays to, closes with exit code 0, and the build
# folder's program replays that recording to the same title.
# Usage: bash window_installed_test.sh PATH_TO_velmora SOURCE_DIR
set -u
VELMORA=$1
. "$2/tests/lib/xvfb.sh"
built=$VELMORA
build_dir=$(dirname "$built")

cmake --install "$build_dir" --prefix "$VT_TMP/prefix" >"$VT_TMP/install.log" 2>&1 ||
  vt_fail "cmake --install failed: $(tail -n 3 "$VT_TMP/install.log")"
VELMORA=$VT_TMP/prefix/bin/velmora
VT_RUN_DIR=/

vt_start_display
rec="$VT_TMP/session.txt"
vt_start_game --record "$rec"
vt_wait_ticks "$rec" 80  # past the opening, on the title
vt_check_screenshot "$rec" title
vt_close_and_wait 15
[ "$VT_EXIT" -eq 0 ] || vt_fail "closing the window ended the game with exit code $VT_EXIT"
[ ! -s "$VT_TMP/game.err" ] || vt_fail "the installed game complained"

printf 'expect scene 0\n' >>"$rec"
(cd "$build_dir" && "$built" --replay "$rec") >/dev/null 2>"$VT_TMP/replay.err" ||
  vt_fail "the build folder's program does not replay the recording to the title: $(head -n 3 "$VT_TMP/replay.err")"
echo "PASS: the installed game plays from / with its own data"
