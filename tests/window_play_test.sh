#!/usr/bin/env bash
# Keys through the real window: Space takes the title into play, a held
# arrow key walks the hero (its auto-repeat arriving as further key-downs)
# and its release stops it; the play frame on the screen is the replay's,
# and the recorded session replays to that state.
# Usage: bash window_play_test.sh PATH_TO_velmora SOURCE_DIR
set -u
VELMORA=$1
. "$2/tests/lib/xvfb.sh"

vt_start_display
rec="$VT_TMP/session.txt"
vt_start_game --record "$rec"
vt_focus

vt_enter_play "$rec"

xdotool keydown Right
_three_downs() { [ "$(grep -c '^down RIGHT$' "$rec")" -ge 3 ]; }
vt_poll 15 _three_downs || {
  xdotool keyup Right
  vt_fail "holding Right gave $(grep -c '^down RIGHT$' "$rec") key-down(s); auto-repeat should add more"
}
xdotool keyup Right
vt_wait_line "$rec" '^up RIGHT$'
vt_check_screenshot "$rec" play

vt_close_and_wait 15
[ "$VT_EXIT" -eq 0 ] || vt_fail "closing the window ended the game with exit code $VT_EXIT"

printf 'state\n' >>"$rec"
state=$(cd "$VT_RUN_DIR" && "$VELMORA" --replay "$rec" 2>"$VT_TMP/replay.err") ||
  vt_fail "the recording did not replay: $(head -n 3 "$VT_TMP/replay.err")"
field() {  # field OBJECT KEY: a number from the state line
  printf '%s\n' "$state" | grep -oE "\"$1\":\\{[^}]*\\}" | grep -oE "\"$2\":-?[0-9]+" | head -n 1 | cut -d: -f2
}
scene=$(printf '%s\n' "$state" | grep -oE '^\{"scene":-?[0-9]+' | cut -d: -f2)
x=$(field player x)
moveKey=$(field player moveKey)
[ "$scene" = 1 ] || vt_fail "the session ended in scene '$scene', not in play (1)"
if [ -z "$x" ] || [ "$x" -le 320 ]; then
  vt_fail "the hero did not walk right: x is '$x', it starts at 320"
fi
[ "$moveKey" = 0 ] || vt_fail "the hero still walks after the key-up: moveKey $moveKey"
echo "PASS: Space into play, the hero walked to x=$x, frames match, close"
