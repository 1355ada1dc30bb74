#!/usr/bin/env bash
# The settings file in a real window: a file in a fresh XDG_CONFIG_HOME binds
# walking right to D and sets the scale; the command line's --scale wins over
# it for the run; its one broken line is reported once, with the file and
# the line, and the game plays on; holding D walks the hero right, recorded
# as the arrow key it stands for, and the recording replays to that state.
# Usage: bash window_settings_test.sh PATH_TO_velmora SOURCE_DIR
set -u
VELMORA=$1
. "$2/tests/lib/xvfb.sh"

export XDG_CONFIG_HOME="$VT_TMP/config"
mkdir -p "$XDG_CONFIG_HOME/velmora"
settings="$XDG_CONFIG_HOME/velmora/settings.ini"
cat >"$settings" <<'INI'
# the test's settings
scale = 3
autopause = no
this line is broken
[keys]
right = D
INI

vt_start_display
rec="$VT_TMP/session.txt"
vt_start_game --scale 1 --record "$rec"
size=$(vt_client_size)
[ "$size" = 640x480 ] || vt_fail "--scale 1 did not win over the file's scale: the client area is $size"
vt_focus
vt_wait_ticks "$rec" 80
xdotool key space
vt_wait_ticks "$rec" 80 '^down SPACE$'

xdotool keydown d
vt_wait_line "$rec" '^down RIGHT$'
vt_wait_ticks "$rec" 10 '^down RIGHT$'
xdotool keyup d
vt_wait_line "$rec" '^up RIGHT$'
grep -qE '^(down|up) D$' "$rec" && vt_fail "D reached the game as itself"
# The arrow key is moved off its action: no walk, a release all the same.
downs=$(grep -c '^down RIGHT$' "$rec")
ups=$(grep -c '^up RIGHT$' "$rec")
xdotool key Right
_released() { [ "$(grep -c '^up RIGHT$' "$rec")" -gt "$ups" ]; }
vt_poll 10 _released || vt_fail "the release of the arrow key did not reach the game"
[ "$(grep -c '^down RIGHT$' "$rec")" -eq "$downs" ] || vt_fail "the arrow key still walks right"
vt_wait_ticks "$rec" 5 '^up RIGHT$'
vt_check_screenshot "$rec" walked
vt_close_and_wait 15
[ "$VT_EXIT" -eq 0 ] || vt_fail "closing the window ended the game with exit code $VT_EXIT"

messages=$(grep -c 'settings.ini' "$VT_TMP/game.err")
[ "$messages" -eq 1 ] || vt_fail "$messages messages about the settings file, not one: $(cat "$VT_TMP/game.err")"
grep -qF "$settings:4: " "$VT_TMP/game.err" || vt_fail "the message does not name $settings:4: $(cat "$VT_TMP/game.err")"

printf 'state\n' >>"$rec"
state=$(cd "$VT_RUN_DIR" && "$VELMORA" --replay "$rec" 2>"$VT_TMP/replay.err") ||
  vt_fail "the recording did not replay: $(head -n 3 "$VT_TMP/replay.err")"
x=$(printf '%s\n' "$state" | grep -oE '"player":\{[^}]*\}' | grep -oE '"x":-?[0-9]+' | cut -d: -f2)
if [ -z "$x" ] || [ "$x" -le 320 ]; then
  vt_fail "the hero did not walk right with D: x is '$x', it starts at 320"
fi
echo "PASS: D walks right from the settings file, --scale wins, one message for the broken line"
