#!/usr/bin/env bash
# The window as it opens: titled Velmora with a 640x480 client area, showing
# pixel for pixel the frames the replay of its own recording composes (the
# opening, then the title with its blinking prompt), and closed as a
# desktop's close button does, with exit code 0.
# Usage: bash window_show_test.sh PATH_TO_velmora SOURCE_DIR
set -u
VELMORA=$1
. "$2/tests/lib/xvfb.sh"

vt_start_display
rec="$VT_TMP/session.txt"
vt_start_game --record "$rec"

name=$(xdotool getwindowname "$VT_WINDOW")
[ "$name" = Velmora ] || vt_fail "the window is titled '$name'"
size=$(vt_client_size)
[ "$size" = 640x480 ] || vt_fail "the client area is $size, not 640x480"

vt_check_screenshot "$rec" opening
vt_wait_ticks "$rec" 80  # the opening lasts 70 ticks
vt_check_screenshot "$rec" title

vt_close_and_wait 15
[ "$VT_EXIT" -eq 0 ] || vt_fail "closing the window ended the game with exit code $VT_EXIT"

# The session replays to the title it ended on.
printf 'expect scene 0\n' >>"$rec"
(cd "$VT_RUN_DIR" && "$VELMORA" --replay "$rec") >/dev/null 2>"$VT_TMP/replay.err" ||
  vt_fail "the recording does not replay to the title: $(head -n 3 "$VT_TMP/replay.err")"
echo "PASS: title, size, frames and close"
