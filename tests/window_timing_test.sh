#!/usr/bin/env bash
# The tick and the cost of play: ticks come every 17 ms, no faster and
# without bursts, and the loop sleeps between them rather than spinning
# (a busy loop would use a whole core).
# Usage: bash window_timing_test.sh PATH_TO_velmora SOURCE_DIR
set -u
VELMORA=$1
. "$2/tests/lib/xvfb.sh"

vt_start_display
rec="$VT_TMP/session.txt"
vt_start_game --record "$rec"
vt_wait_ticks "$rec" 10

cpu_ticks() { awk '{print $14 + $15}' "/proc/$VT_GAME_PID/stat"; }  # user + system
hz=$(getconf CLK_TCK)
t0=$(date +%s%N); c0=$(cpu_ticks); n0=$(vt_ticks "$rec")
sleep 5  # the span measured, not a wait for an event
t1=$(date +%s%N); c1=$(cpu_ticks); n1=$(vt_ticks "$rec")

elapsed_ms=$(((t1 - t0) / 1000000))
ticks=$((n1 - n0))
cpu_ms=$(((c1 - c0) * 1000 / hz))
echo "over ${elapsed_ms} ms: ${ticks} ticks, ${cpu_ms} ms of CPU"
# Two more than a 17 ms period allows covers where the span falls, and the
# recording may lag the game by a few ticks at either end.
[ "$ticks" -le $((elapsed_ms / 17 + 2 + VT_RECORD_LAG)) ] || vt_fail "$ticks ticks in $elapsed_ms ms is faster than one every 17 ms"
# A loaded machine may delay ticks, but not most of them.
[ "$ticks" -ge $((elapsed_ms * 4 / (17 * 10))) ] || vt_fail "only $ticks ticks in $elapsed_ms ms"
# Generous for sanitizer builds and busy machines; a spinning loop is near 100 %.
[ "$((cpu_ms * 100))" -le $((elapsed_ms * 25)) ] || vt_fail "the game used $cpu_ms ms of CPU in $elapsed_ms ms"

vt_close_and_wait 15
[ "$VT_EXIT" -eq 0 ] || vt_fail "closing the window ended the game with exit code $VT_EXIT"
echo "PASS: tick rate and CPU use"
