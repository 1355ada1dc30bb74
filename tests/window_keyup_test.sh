#!/usr/bin/env bash
# The release of a key with no virtual-key code reaches the game through
# the real window: with the keyboard's auto-repeat off, Right is held down
# (one key-down), and keypad = is pressed and released while it is held.
# The hero must stop walking at that release, although Right stays down,
# and the recording, which writes the release as `up 255`, replays to it.
# Usage: bash window_keyup_test.sh PATH_TO_velmora SOURCE_DIR
set -u
VELMORA=$1
. "$2/tests/lib/xvfb.sh"

vt_need xset
vt_start_display
# Without auto-repeat no later key-down of Right can restart the walk.
xset r off || vt_fail "xset could not turn the auto-repeat off"
rec="$VT_TMP/session.txt"
vt_start_game --record "$rec"
vt_focus

vt_enter_play "$rec"

xdotool keydown Right
vt_wait_line "$rec" '^down RIGHT$'
vt_wait_ticks "$rec" 20 '^down RIGHT$'
xdotool keydown KP_Equal
xdotool keyup KP_Equal
vt_wait_line "$rec" '^up 255$'
vt_wait_ticks "$rec" 30 '^up 255$'  # Right is still held meanwhile
vt_close_and_wait 15
xdotool keyup Right
[ "$VT_EXIT" -eq 0 ] || vt_fail "closing the window ended the game with exit code $VT_EXIT"

[ "$(grep -c '^down RIGHT$' "$rec")" -eq 1 ] ||
  vt_fail "Right gave $(grep -c '^down RIGHT$' "$rec") key-downs with the auto-repeat off"
! grep -qE '^up RIGHT$|^down 255$' "$rec" ||
  vt_fail "the recording holds a release of Right or a press of keypad =: $(grep -E '^(up|down) ' "$rec" | tr '\n' ' ')"

# state_after SCRIPT: the state line at the end of SCRIPT's replay.
state_after() {
  printf 'state\n' >>"$1"
  (cd "$VT_RUN_DIR" && "$VELMORA" --replay "$1" 2>"$VT_TMP/replay.err") ||
    vt_fail "the recording did not replay: $(head -n 3 "$VT_TMP/replay.err")"
}
player() {  # player STATE KEY: a number of the player object
  printf '%s\n' "$1" | grep -oE '"player":\{[^}]*\}' | grep -oE "\"$2\":-?[0-9]+" | head -n 1 | cut -d: -f2
}
sed '/^up 255$/q' "$rec" >"$VT_TMP/to-release.txt"
at_release=$(state_after "$VT_TMP/to-release.txt")
at_end=$(state_after "$rec")
x_release=$(player "$at_release" x)
x_end=$(player "$at_end" x)
moveKey=$(player "$at_end" moveKey)
scene=$(printf '%s\n' "$at_end" | grep -oE '^\{"scene":-?[0-9]+' | cut -d: -f2)

[ "$scene" = 1 ] || vt_fail "the session ended in scene '$scene', not in play (1)"
if [ -z "$x_release" ] || [ "$x_release" -le 320 ]; then
  vt_fail "the hero did not walk right while Right was held: x is '$x_release', it starts at 320"
fi
[ "$moveKey" = 0 ] || vt_fail "the hero still walks after keypad = was released: moveKey $moveKey"
[ "$x_end" = "$x_release" ] ||
  vt_fail "the hero walked on from x=$x_release to x=$x_end after keypad = was released"
echo "PASS: the release of keypad = stopped the hero at x=$x_release with Right still held, and replays"
