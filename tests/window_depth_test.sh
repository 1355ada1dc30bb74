#!/usr/bin/env bash
# Screens 30 and 8 bits deep, whose pixels SDL cannot write itself: the
# game still shows its frames, the replay's (each colour to within the step
# the screen rounds it by), and plays.
# Usage: bash window_depth_test.sh PATH_TO_velmora SOURCE_DIR
set -u
VELMORA=$1
. "$2/tests/lib/xvfb.sh"

# Mesa's software OpenGL, which converts the frames on the deep screen, is
# unloaded before the process ends: what it keeps cannot be named in a
# suppression, so this one test leaves leak checking to the others.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# plays_on DEPTH [LEVELS]: on a screen DEPTH bits deep, into play and a
# screenshot of it (the frames' colours cut to LEVELS of red, green and
# blue first when given), then closed with exit 0.
plays_on() {
  local depth=$1 levels=${2:-}
  VT_SCREEN=1600x1200 VT_DEPTH=$depth vt_start_display
  [ "$(xdpyinfo | awk '/depth of root window/ {print $5}')" = "$depth" ] ||
    vt_skip "Xvfb offers no screen $depth bits deep"
  local rec="$VT_TMP/session$depth.txt"
  vt_start_game --record "$rec"
  vt_focus
  vt_enter_play "$rec"
  # Rounded on the way to the screen and back: a colour may come back one
  # step off.
  VT_SHOT_LEVELS=$levels VT_SHOT_FUZZ=1% vt_check_screenshot "$rec" "play$depth"
  vt_close_and_wait 15
  [ "$VT_EXIT" -eq 0 ] || vt_fail "closing the window on $depth bits ended the game with exit code $VT_EXIT"
  t_stop "$VT_WM_PID"
  t_stop "$T_XVFB_PID"
}

# Ten bits a channel, through a texture SDL converts.
plays_on 30
# Eight bits, which SDL has no pixel format for, sent through Xlib: here the
# DirectColor visual SDL picks, three bits of red and green and two of blue.
plays_on 8 "8 8 4"
echo "PASS: screens 30 and 8 bits deep show the replay's frames"
