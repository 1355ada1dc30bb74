#!/usr/bin/env bash
# Ends the window did not choose: SIGTERM, SIGINT and SIGHUP end the game as
# closing its window does (exit 0) with the recording complete to its last
# tick, also when it goes into a pipe; a display that goes away (the X
# server stopped, the window destroyed by another client) gives one line of
# ours and exit 1, the recording written out to that moment and still a
# valid script. A recording that can no longer be written stops, said in
# the title.
# Usage: bash window_stop_test.sh PATH_TO_velmora SOURCE_DIR
set -u
VELMORA=$1
. "$2/tests/lib/xvfb.sh"

vt_start_display
# The game says how many ticks it ran when it ends (on standard error).
export VELMORA_STATS=1

# ended WHAT: waits for the game to end; leaves its exit code in code.
ended() {
  vt_wait_exit 10 "$1 did not end the game"
  code=$VT_EXIT
}

# replays FILE: the recording is a valid script.
replays() {
  (cd "$VT_RUN_DIR" && "$VELMORA" --replay "$1") >/dev/null 2>"$VT_TMP/replay.err" ||
    vt_fail "$1 did not replay: $(head -n 3 "$VT_TMP/replay.err")"
}

for signal in TERM INT HUP; do
  rec="$VT_TMP/$signal.txt"
  if [ "$signal" = INT ]; then
    # Through a pipe, which cannot seek: each run is written as it goes.
    mkfifo "$VT_TMP/pipe"
    cat "$VT_TMP/pipe" >"$rec" &
    reader=$!
    vt_start_game --record "$VT_TMP/pipe"
  else
    vt_start_game --record "$rec"
  fi
  vt_focus
  vt_wait_ticks "$rec" 20
  xdotool key z
  vt_wait_line "$rec" '^up Z$'
  sleep 0.1  # some ticks after the last key, not yet written
  kill -s "$signal" "$VT_GAME_PID"
  ended "SIG$signal"
  [ "$signal" = INT ] && wait "$reader"  # the pipe's reader has it all
  [ "$code" -eq 0 ] || vt_fail "SIG$signal ended the game with exit code $code, not 0 as a closed window"
  ran=$(grep -oE 'ticks [0-9]+' "$VT_TMP/game.err" | tail -n 1 | cut -d' ' -f2)
  recorded=$(vt_ticks "$rec")
  [ -n "$ran" ] && [ "$recorded" -eq "$ran" ] ||
    vt_fail "after SIG$signal the recording holds $recorded ticks, the game ran ${ran:-?}"
  replays "$rec"
  echo "ok: SIG$signal: exit 0, all $ran ticks recorded"
done

# lost WHAT: the game just lost its display; checks how it ended.
lost() {
  local what=$1 rec=$2
  ended "$what"
  [ "$code" -eq 1 ] || vt_fail "$what: exit code $code, not 1"
  [ "$(grep -vc '^velmora stats:' "$VT_TMP/game.err")" -eq 1 ] &&
    grep -q '^velmora: lost the display: ' "$VT_TMP/game.err" ||
    vt_fail "$what: the game said: $(grep -v '^velmora stats:' "$VT_TMP/game.err")"
  grep -q '^up Z$' "$rec" || vt_fail "$what: the last key is missing from the recording"
  [ "$(tail -c 1 "$rec" | od -An -c | tr -d ' ')" = '\n' ] || vt_fail "$what: the recording ends in a cut line"
  replays "$rec"
  echo "ok: $what: one line, exit 1, the recording replays"
}

# A recording that can no longer be written stops, the game plays on, and
# the title says so, as standard error does: a player at the window sees no
# terminal. Here its pipe's reader goes after the first bytes.
mkfifo "$VT_TMP/short-pipe"
head -c 1 "$VT_TMP/short-pipe" >/dev/null &
vt_start_game --record "$VT_TMP/short-pipe"
vt_focus
xdotool key z  # a key is written out at once
_told() { [ "$(xdotool getwindowname "$VT_WINDOW")" = "Velmora — the recording stopped" ]; }
vt_poll 10 _told || vt_fail "the recording stopped unsaid in the title: '$(xdotool getwindowname "$VT_WINDOW")'"
grep -q '^velmora: the recording to .*/short-pipe stopped: Broken pipe; the game plays on$' "$VT_TMP/game.err" ||
  vt_fail "the recording into a pipe that closed: $(head -c 300 "$VT_TMP/game.err")"
vt_close_and_wait 10
[ "$VT_EXIT" -eq 0 ] || vt_fail "closed after its recording stopped, the game gave exit code $VT_EXIT"
echo "ok: a recording whose pipe closed stops, said in the title; the game plays on"

rec="$VT_TMP/destroyed.txt"
vt_start_game --record "$rec"
vt_focus
vt_wait_ticks "$rec" 20
xdotool key z
vt_wait_line "$rec" '^up Z$'
xdotool windowclose "$VT_WINDOW"
lost "the window destroyed" "$rec"

rec="$VT_TMP/server.txt"
vt_start_game --record "$rec"
vt_focus
vt_wait_ticks "$rec" 20
xdotool key z
vt_wait_line "$rec" '^up Z$'
t_stop "$VT_WM_PID"
VT_WM_PID=
xvfb=$T_XVFB_PID
T_XVFB_PID=
# Stopped, not killed: it takes its socket and lock file with it, and the
# game loses its connection all the same.
{ kill -TERM "$xvfb"; wait "$xvfb"; } 2>/dev/null
lost "the X server stopped" "$rec"
echo "PASS: signals end the game as a close does; a lost display is said in one line"
