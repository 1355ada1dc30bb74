#!/usr/bin/env bash
# Started from a desktop where there is no stage: besides the game's own
# 20-byte message on standard output and exit code 1, a message box says in
# English which file was looked for and where; the program ends once it is
# closed. The same when the stage goes during play. The program in the
# build folder, started elsewhere, finds the stage beside itself.
# Usage: bash window_stage_box_test.sh PATH_TO_velmora SOURCE_DIR
set -u
VELMORA=$1
. "$2/tests/lib/xvfb.sh"

vt_start_display
mkdir "$VT_TMP/empty"
# A copy of the program alone, so that nothing beside it is a stage either.
mkdir "$VT_TMP/alone"
cp "$VELMORA" "$VT_TMP/alone/velmora"
(cd "$VT_TMP/empty" && exec timeout 60 "$VT_TMP/alone/velmora") >"$VT_TMP/out" 2>"$VT_TMP/err" &
pid=$!
t_at_exit 't_stop "$pid"'
# SDL draws the box in a process of its own, through Xlib alone.
_box() {
  box=$(xwininfo -root -tree | awk '/"Velmora cannot read its stage"/ {print $1; exit}')
  [ -n "$box" ]
}
vt_poll 20 _box || vt_fail "no message box came: $(cat "$VT_TMP/err")"
t_stage_message "$VT_TMP/message"
cmp -s "$VT_TMP/out" "$VT_TMP/message" || vt_fail "standard output is not the game's 20-byte message"
grep -q 'map1.txt' "$VT_TMP/err" || vt_fail "standard error does not name the stage file: $(cat "$VT_TMP/err")"
sleep 0.5
xdotool windowactivate "$box" 2>/dev/null || xdotool windowfocus "$box"
sleep 0.3
xdotool key Return
_gone() { ! kill -0 "$pid" 2>/dev/null; }
vt_poll 20 _gone || vt_fail "the program did not end when its message box was closed"
wait "$pid"
code=$?
[ "$code" -eq 1 ] || vt_fail "exit code $code, not 1"

# The build folder's program, started in an empty folder, plays from the
# stage beside it.
rec="$VT_TMP/beside.txt"
VT_RUN_DIR="$VT_TMP/empty" vt_start_game --record "$rec"
vt_wait_ticks "$rec" 5
vt_close_and_wait 15
[ "$VT_EXIT" -eq 0 ] || vt_fail "the program beside its stage ended with $VT_EXIT"
# The stage gone during play: the first play frame reads it again and
# fails, and the program ends as at the start (the message, the box over the
# window, exit code 1 once it is closed), its recording whole up to the
# tick that failed.
gone="$VT_TMP/gone"
mkdir "$gone"
vt_link_data "$gone"
rm "$gone/map1.txt"
cp "$VT_RUN_DIR/map1.txt" "$gone/map1.txt"
rec="$VT_TMP/gone.txt"
VT_RUN_DIR="$gone" vt_start_game --record "$rec"
vt_wait_ticks "$rec" 80  # past the opening, on the title
rm "$gone/map1.txt"
vt_focus
xdotool key space
vt_poll 20 _box || vt_fail "no message box came when the stage went during play: $(cat "$VT_TMP/game.err")"
cmp -s "$VT_TMP/game.out" "$VT_TMP/message" || vt_fail "in play, standard output is not the game's 20-byte message"
grep -q "cannot open the stage file \"map1.txt\"" "$VT_TMP/game.err" ||
  vt_fail "in play, standard error does not name the stage file: $(cat "$VT_TMP/game.err")"
sleep 0.5
xdotool windowactivate "$box" 2>/dev/null || xdotool windowfocus "$box"
sleep 0.3
xdotool key Return
vt_wait_exit 20 "the program did not end when the box of a stage gone in play was closed"
code=$VT_EXIT
[ "$code" -eq 1 ] || vt_fail "a stage gone in play: exit code $code, not 1"
after=$(vt_ticks_since "$rec" '^down SPACE$')
[ "$after" -eq 70 ] || vt_fail "the recording holds $after ticks after Space, not the 70 of the ready screen: $(tail -n 5 "$rec")"
replayed="$VT_TMP/replayed"
mkdir "$replayed"
cp "$rec" "$replayed/gone.txt"
printf 'expect scene 1\nexpect mapLoaded 0\n' >>"$replayed/gone.txt"
vt_replay_in "$replayed" gone.txt >/dev/null 2>"$replayed/err" ||
  vt_fail "the recording of a stage gone in play does not end before the first play frame: $(cat "$replayed/err")"
echo "PASS: no stage: the game's message, exit code 1 and a message box naming the file; the same when it goes during play; the stage beside the program is found"
