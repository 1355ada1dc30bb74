#!/usr/bin/env bash
# Pausing a real window: P stops the ticks (a second of pause records none)
# and lays the PAUSED mark over the frame on the screen; keys pressed while
# paused do not reach the game (X and C spend no shot and no bomb), their
# releases do; P again resumes. Minimising pauses by itself, the
# restored window stays paused until a key press, which the game never
# hears. Another window taking the focus pauses too, and one click on the
# game's window resumes. The recording of it all replays to the frames on
# the screen.
# Usage: bash window_pause_test.sh PATH_TO_velmora SOURCE_DIR
set -u
VELMORA=$1
. "$2/tests/lib/xvfb.sh"

vt_need xmessage
vt_start_display
rec="$VT_TMP/session.txt"
vt_start_game --record "$rec"
vt_focus
vt_wait_ticks "$rec" 20

# vt_still SECONDS WHAT: no tick is recorded over that time.
vt_still() {
  local ticks
  ticks=$(vt_ticks "$rec")
  sleep "$1"
  [ "$(vt_ticks "$rec")" -eq "$ticks" ] || vt_fail "$2: $(($(vt_ticks "$rec") - ticks)) ticks came in $1 s"
}
# vt_moving WHAT: ticks come again.
vt_moving() {
  local ticks
  ticks=$(vt_ticks "$rec")
  _vt_more() { [ "$(vt_ticks "$rec")" -ge $((ticks + 10)) ]; }
  vt_poll 10 _vt_more || vt_fail "$1: no ticks came"
}

xdotool key p
sleep 0.3  # the ticks already under way when P came
vt_still 1 "paused with P"
xdotool key x c
vt_wait_line "$rec" '^up C$'
grep -qE '^down (X|C)$' "$rec" && vt_fail "a key pressed during the pause reached the game"
grep -qE '^up X$' "$rec" || vt_fail "the release of X during the pause did not reach the game"

# The mark, 39x11 font pixels of 3 screen pixels, centred on the frame;
# everything around it is the last frame recorded.
mark=117x33+262+224
VT_STILL=1 VT_MASK=$mark vt_check_screenshot "$rec" paused
shot="$VT_TMP/paused/shot.png"
colours=$(convert "$shot" -crop "$mark" +repage -unique-colors txt:- | grep -c '^[0-9]')
[ "$colours" -eq 2 ] || vt_fail "the mark has $colours colours, not black and white"
pixel() { convert "$shot" -format "%[hex:p{$1,$2}]" info:; }
# The top-left corner of the P (its first lit pixel) and the margin beside it.
[ "$(pixel 268 230)" = FFFFFF ] || vt_fail "no P where the mark begins: $(pixel 268 230)"
[ "$(pixel 265 230)" = 000000 ] || vt_fail "no dark margin around the mark: $(pixel 265 230)"

xdotool key p
vt_moving "resumed with P"
grep -qiE '^(down|up) (P|80|19)$' "$rec" && vt_fail "the pause key reached the game"

xdotool windowminimize "$VT_WINDOW"
_minimised() { xwininfo -id "$VT_WINDOW" | grep -q 'IsUnMapped\|IsUnviewable'; }
vt_poll 10 _minimised || vt_fail "the window did not minimise"
sleep 0.3
vt_still 1 "minimised"
wmctrl -i -a "$VT_WINDOW"
vt_focus
vt_still 0.5 "restored, before a key press"
xdotool key q
vt_moving "a key press after restoring"
grep -qE '^(down|up) Q$' "$rec" && vt_fail "the key press that resumed reached the game"

vt_check_screenshot "$rec" resumed

# Another window takes the focus: paused. One click on the game's window
# brings it back and resumes, as the player expects of a click there.
xmessage -geometry +0+0 -title velmora-other "another window" 2>/dev/null &
other_pid=$!
_other_shown() { other=$(xdotool search --name '^velmora-other$' 2>/dev/null | head -n 1) && [ -n "$other" ]; }
vt_poll 10 _other_shown || vt_fail "the other window did not show"
_other_focused() { xdotool windowactivate "$other" 2>/dev/null; [ "$(xdotool getwindowfocus)" != "$VT_WINDOW" ]; }
vt_poll 10 _other_focused || vt_fail "the other window did not take the focus"
sleep 0.5
vt_still 1 "another window has the focus"
IFS=, read -r cx cy <<<"$(vt_client_place)"
xdotool mousemove $((cx + 320)) $((cy + 100)) click 1
vt_moving "one click on the window"
t_stop "$other_pid"
vt_close_and_wait 15
[ "$VT_EXIT" -eq 0 ] || vt_fail "closing the window ended the game with exit code $VT_EXIT"
# The stocks as a start gives them: nothing pressed while paused was spent.
{ cat "$rec"; printf 'expect player.shotStock 15\nexpect player.bombStock 5\n'; } >"$VT_TMP/stocks.txt"
(cd "$VT_RUN_DIR" && "$VELMORA" --replay "$VT_TMP/stocks.txt") >/dev/null 2>"$VT_TMP/stocks.err" ||
  vt_fail "X and C during the pause changed a stock: $(cat "$VT_TMP/stocks.err")"
echo "PASS: P pauses and resumes, keys pressed while paused do not reach the game (their releases do), the mark, minimise pauses until a key, one click brings a window in the background back"
