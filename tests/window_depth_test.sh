#!/usr/bin/env bash
# A screen 30 bits deep, whose pixels SDL cannot write itself: the game
# still shows its frames, the replay's (each colour to within the step that
# ten bits a channel round it by), and plays.
# Usage: bash window_depth_test.sh PATH_TO_velmora SOURCE_DIR
set -u
VELMORA=$1
. "$2/tests/lib/xvfb.sh"

# Mesa's software OpenGL, which converts the frames here, is unloaded before
# the process ends: what it keeps cannot be named in a suppression, so this
# one test leaves leak checking to the others.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
VT_SCREEN=1600x1200 VT_DEPTH=30 vt_start_display
[ "$(xdpyinfo | awk '/depth of root window/ {print $5}')" = 30 ] || vt_skip "Xvfb offers no screen 30 bits deep"
rec="$VT_TMP/session.txt"
vt_start_game --record "$rec"
vt_focus
vt_enter_play "$rec"
# Ten bits a channel and back: a colour may come back one step off.
VT_SHOT_FUZZ=1% vt_check_screenshot "$rec" play
vt_close_and_wait 15
[ "$VT_EXIT" -eq 0 ] || vt_fail "closing the window ended the game with exit code $VT_EXIT"
echo "PASS: a 30-bit screen shows the replay's frames"
