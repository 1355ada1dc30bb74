#!/usr/bin/env bash
# Fullscreen on a screen smaller than the frame, 320x240: the whole frame is
# shown, shrunk to half its size (each pixel the mean of a 2x2 block), the
# panel at the bottom included, and not its top-left quarter.
# Usage: bash window_small_screen_test.sh PATH_TO_velmora SOURCE_DIR
set -u
VELMORA=$1
. "$2/tests/lib/xvfb.sh"

VT_SCREEN=320x240
vt_start_display
rec="$VT_TMP/session.txt"
vt_start_game --fullscreen --record "$rec"
size=$(vt_client_size)
[ "$size" = 320x240 ] || vt_fail "--fullscreen gave a client area of $size, not the screen's 320x240"
vt_wait_ticks "$rec" 20
# A mean may round the other way than the one that the expected picture takes.
VT_SHOT_SHRINK=2 VT_SHOT_FUZZ=1% vt_check_screenshot "$rec" opening 1 0 0 black
vt_close_and_wait 15
[ "$VT_EXIT" -eq 0 ] || vt_fail "closing the window ended the game with exit code $VT_EXIT"
echo "PASS: fullscreen on a 320x240 screen shows the whole frame at half its size"
