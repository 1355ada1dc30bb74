#!/usr/bin/env bash
# Fullscreen in a real window on a 2400x1800 screen: --scale auto opens the
# largest window that fits (3 times, 1920x1440); F11 makes it cover the
# screen with the frame 3 times larger, centred on black; F11 again gives
# back the window at its size and place; Alt+Enter does the same. The
# switches reach the game only as repaints, and the session replays to the
# frames on the screen. --fullscreen starts filling the screen. The window's
# icon is the hero.
# Usage: bash window_fullscreen_test.sh PATH_TO_velmora SOURCE_DIR
set -u
VELMORA=$1
. "$2/tests/lib/xvfb.sh"

VT_SCREEN=2400x1800
vt_need xprop
vt_start_display
rec="$VT_TMP/session.txt"
vt_start_game --scale auto --record "$rec"
vt_focus
size=$(vt_client_size)
[ "$size" = 1920x1440 ] || vt_fail "--scale auto gave a client area of $size, not 1920x1440"
vt_wait_ticks "$rec" 20
place=$(vt_client_place)
# The window's icon is the 32x32 hero (ARGB words: width, height, pixels).
icon=$(xprop -id "$VT_WINDOW" -notype 32c _NET_WM_ICON 2>/dev/null | head -c 200)
case $icon in
  *"= 32, 32, "*) ;;
  *) vt_fail "the window has no 32x32 icon: ${icon:-(none)}" ;;
esac

# vt_switch KEYS SIZE WHAT: the keys switch the window to a client area of SIZE.
vt_switch() {
  local keys=$1 want=$2 paints
  paints=$(vt_count "$rec" paint)
  xdotool key "$keys"
  _vt_sized() { [ "$(vt_client_size)" = "$want" ]; }
  vt_poll 10 _vt_sized || vt_fail "$3: the client area is $(vt_client_size), not $want"
  _vt_repainted() { [ "$(vt_count "$rec" paint)" -gt "$paints" ]; }
  vt_poll 10 _vt_repainted || vt_fail "$3: no repaint came with the switch"
  sleep 0.3  # let the window manager settle the place
}

vt_switch F11 2400x1800 "F11"
[ "$(vt_client_place)" = 0,0 ] || vt_fail "fullscreen does not start at the screen's corner: $(vt_client_place)"
vt_check_screenshot "$rec" fullscreen 3 240 180 black
vt_switch F11 1920x1440 "F11 again"
[ "$(vt_client_place)" = "$place" ] || vt_fail "the window came back at $(vt_client_place), not at $place"
vt_check_screenshot "$rec" windowed 3
vt_switch alt+Return 2400x1800 "Alt+Enter"
vt_switch alt+Return 1920x1440 "Alt+Enter again"
grep -qiE '^(down|up) (122|RETURN|13|18)$' "$rec" && vt_fail "a fullscreen key reached the game"
vt_close_and_wait 15
[ "$VT_EXIT" -eq 0 ] || vt_fail "closing the window ended the game with exit code $VT_EXIT"

rec2="$VT_TMP/second.txt"
vt_start_game --fullscreen --record "$rec2"
size=$(vt_client_size)
[ "$size" = 2400x1800 ] || vt_fail "--fullscreen gave a client area of $size"
vt_wait_ticks "$rec2" 20
vt_check_screenshot "$rec2" started 3 240 180 black
vt_focus
rec=$rec2 vt_switch F11 640x480 "F11 after --fullscreen"
vt_close_and_wait 15
echo "PASS: --scale auto, F11 and Alt+Enter in and out of fullscreen, scaled and centred, place kept"
