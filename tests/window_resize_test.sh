#!/usr/bin/env bash
# The window's frame under --scale, resizing and minimising: --scale 2 opens
# a 1280x960 client area showing each frame pixel-doubled; a larger window
# shows it as large as whole pixels fit, centred on black; minimised,
# the game goes on ticking without paints, and the restored window's
# exposure paints frame and border again.
# Usage: bash window_resize_test.sh PATH_TO_velmora SOURCE_DIR
set -u
VELMORA=$1
. "$2/tests/lib/xvfb.sh"

vt_start_display
rec="$VT_TMP/session.txt"
# Without autopause: a minimised window plays on.
vt_start_game --scale 2 --no-autopause --record "$rec"

size=$(vt_client_size)
[ "$size" = 1280x960 ] || vt_fail "--scale 2 gave a client area of $size"
vt_wait_ticks "$rec" 80
vt_check_screenshot "$rec" scaled 2

paints=$(vt_count "$rec" paint)
xdotool windowsize "$VT_WINDOW" 1400 1040
_resized() { [ "$(vt_client_size)" = 1400x1040 ]; }
vt_poll 10 _resized || vt_fail "the window did not take the size 1400x1040: $(vt_client_size)"
_repainted() { [ "$(vt_count "$rec" paint)" -gt "$paints" ]; }
vt_poll 15 _repainted || vt_fail "the resize brought no repaint"
vt_check_screenshot "$rec" resized 2 60 40 black

xdotool windowminimize "$VT_WINDOW"
_timers() { [ "$(vt_count "$rec" timer)" -ge 10 ]; }
vt_poll 15 _timers || vt_fail "no ticks without paints were recorded while minimised"
presents=$(vt_presents "$rec")
sleep 0.2
[ "$(vt_presents "$rec")" -eq "$presents" ] || vt_fail "the game painted while minimised"
wmctrl -i -a "$VT_WINDOW"
# The restored window comes back blank; its exposure must bring the frame
# and the border back.
_restored() { awk '$1 == "timer" {t = 1; p = 0} t && $1 == "paint" {p = 1} END {exit !p}' "$rec"; }
vt_poll 15 _restored || vt_fail "the game did not repaint the window when it was restored"
vt_check_screenshot "$rec" restored 2 60 40 black

vt_close_and_wait 15
[ "$VT_EXIT" -eq 0 ] || vt_fail "closing the window ended the game with exit code $VT_EXIT"
echo "PASS: scale 2, resized centred on black, minimise and restore"
