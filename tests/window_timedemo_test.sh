#!/usr/bin/env bash
# --timedemo --window: the timed run shows its frames in a window titled for
# it, prints the very state lines --replay prints and its rate line, and ends
# by itself with exit code 0; closing the window stops it with exit code 1,
# SIGTERM with 0 as it ends play.
# Usage: bash window_timedemo_test.sh PATH_TO_velmora SOURCE_DIR
set -u
VELMORA=$1
. "$2/tests/lib/xvfb.sh"
VT_TITLE='^Velmora .* timedemo$'
vt_start_display

# Long enough to catch its window: the sample demo, then the title screen for
# a while, with the state now and then.
script="$VT_TMP/long.txt"
{ awk '{print} $1 == "tick" {print "state"}' "$2/data/demos/stage-clear.txt"
  for _ in $(seq 20); do printf 'tick 3000\nstate\n'; done; } >"$script"
(cd "$VT_RUN_DIR" && "$VELMORA" --replay "$script") >"$VT_TMP/replay.out" 2>"$VT_TMP/replay.err" ||
  vt_fail "the script does not replay: $(head -n 3 "$VT_TMP/replay.err")"

vt_start_game --timedemo "$script" --window --scale 2
[ "$(vt_client_size)" = 1280x960 ] || vt_fail "--scale 2 gave a client area of $(vt_client_size)"
_done() { ! kill -0 "$VT_GAME_PID" 2>/dev/null; }
vt_poll 120 _done || vt_fail "the timed run did not end by itself"
wait "$VT_GAME_PID"
rc=$?
VT_GAME_PID=
[ "$rc" -eq 0 ] || vt_fail "the timed run ended with exit code $rc: $(head -n 3 "$VT_TMP/game.err")"
head -n -1 "$VT_TMP/game.out" | cmp -s - "$VT_TMP/replay.out" ||
  vt_fail "the state lines differ from --replay's"
ticks=$(awk '($1 == "tick" || $1 == "timer") {n += NF >= 2 ? $2 : 1} END {print n}' "$script")
tail -n 1 "$VT_TMP/game.out" |
  grep -qE "^timedemo: $ticks ticks, $ticks paints in [0-9]+\.[0-9]{2} s: [0-9]+ ticks/s, [0-9]+ paints/s, cpu [0-9]+\.[0-9]{2} s$" ||
  vt_fail "the rate line is '$(tail -n 1 "$VT_TMP/game.out")'"

# Closed midway, the run stops and says so.
printf 'tick 100000000\n' >"$VT_TMP/endless.txt"
vt_start_game --timedemo "$VT_TMP/endless.txt" --window
vt_close_and_wait 15
[ "$VT_EXIT" -eq 1 ] || vt_fail "closing the timed run's window gave exit code $VT_EXIT, not 1"
grep -q 'window was closed' "$VT_TMP/game.err" || vt_fail "closing the window was not said: $(cat "$VT_TMP/game.err")"
[ -s "$VT_TMP/game.out" ] && vt_fail "a stopped run printed a rate line: $(cat "$VT_TMP/game.out")"
# Ended by SIGTERM, the run ends as play does on a signal: exit code 0,
# nothing said of a closed window, no rate line.
vt_start_game --timedemo "$VT_TMP/endless.txt" --window
kill -TERM "$VT_GAME_PID"
vt_wait_exit 15 "SIGTERM did not end the timed run"
rc=$VT_EXIT
[ "$rc" -eq 0 ] || vt_fail "the timed run ended by SIGTERM gave exit code $rc, not 0: $(cat "$VT_TMP/game.err")"
grep -q 'window was closed' "$VT_TMP/game.err" && vt_fail "SIGTERM was taken for a closed window"
[ -s "$VT_TMP/game.out" ] && vt_fail "a run ended by SIGTERM printed a rate line: $(cat "$VT_TMP/game.out")"
echo "PASS: the timed run in a window: its state lines, its rates, its end, closing it, and SIGTERM"
