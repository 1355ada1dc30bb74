#!/bin/bash
# One program's side of scripts/measure_window.sh: runs the game (taken into
# play) or its floor in a window on an X server of its own, the program and
# the server pinned to a core each; says it is ready by a file in BARRIER and
# waits there for the program beside it; then measures over SECONDS and
# prints one line:
#
#   KIND SCALE/SOUND CPU_MS_PER_TICK X_MS_PER_TICK TICKS_PER_S PIXELS_PER_TICK CHANGED_PER_TICK MAIN_MS_PER_TICK
#
#   scripts/measure_window_lane.sh BUILD_DIR game|floor SCALE|full silent|sounding CORE X_CORE SECONDS BARRIER
#
# CPU is the scheduler's own count (nanoseconds), of every thread of the
# program, of its main thread alone and of the X server. Silent runs the
# program with no audio device (SDL is given an audio driver name it has
# none of, as on a machine without sound); sounding plays into SDL's
# SDL_AUDIODRIVER (dummy unless set), the floor with --sound, which opens the
# same device as the game and feeds it silence.
set -u
cd "$(dirname "$0")/.."
[ $# -eq 8 ] || { echo "usage: $0 BUILD_DIR game|floor SCALE|full silent|sounding CORE X_CORE SECONDS BARRIER" >&2; exit 2; }
BUILD=$1 KIND=$2 SCALE=$3 SOUND=$4 CORE=$5 X_CORE=$6 SECONDS_TO_MEASURE=$7 BARRIER=$8
case $KIND in game | floor) ;; *) echo "$0: no program \"$KIND\"" >&2; exit 2 ;; esac

VELMORA=$(cd "$BUILD" && pwd)/velmora
FLOOR=$(cd "$BUILD" && pwd)/velmora_window_floor
VT_RUN_DIR=$(cd "$BUILD" && pwd)
# shellcheck source=../tests/lib/xvfb.sh
. tests/lib/xvfb.sh
vt_need taskset awk

case $SOUND in
  silent) export SDL_AUDIODRIVER=none ;;
  sounding) ;;  # tests/lib/xvfb.sh has set it
  *) vt_fail "\"$SOUND\" is neither silent nor sounding" ;;
esac
if [ "$SCALE" = full ]; then
  VT_SCREEN=1280x1024
  game_options=(--fullscreen)
  floor_options=(--fullscreen)
else
  VT_SCREEN=2400x1800
  game_options=(--windowed --scale "$SCALE")
  floor_options=(--scale "$SCALE")
fi
[ "$SOUND" = sounding ] && floor_options+=(--sound)
# MEASURE_FLOOR_OPTIONS: more of the floor's options (--squares N).
read -r -a more_floor_options <<<"${MEASURE_FLOOR_OPTIONS:-}"
floor_options+=("${more_floor_options[@]}")
vt_start_display
taskset -apc "$X_CORE" "$T_XVFB_PID" >/dev/null || vt_fail "cannot pin Xvfb to core $X_CORE"

export VELMORA_STATS=1
recording=$VT_TMP/run.txt
if [ "$KIND" = game ]; then
  vt_start_game "${game_options[@]}" --record "$recording"
else
  VELMORA=$FLOOR VT_TITLE='^Velmora floor$' vt_start_game "${floor_options[@]}"
fi
taskset -apc "$CORE" "$VT_GAME_PID" >/dev/null || vt_fail "cannot pin the $KIND to core $CORE"
if [ "$KIND" = game ]; then
  vt_focus
  vt_enter_play "$recording"
fi
# A sounding run whose program has no thread beside the main one opened no
# audio device and would measure nothing of the sound.
threads=$(find "/proc/$VT_GAME_PID/task" -mindepth 1 -maxdepth 1 | wc -l)
if [ "$SOUND" = sounding ] && [ "$threads" -lt 2 ]; then
  vt_fail "the $KIND opened no audio device (SDL_AUDIODRIVER=$SDL_AUDIODRIVER)"
fi

touch "$BARRIER/ready.$$"
_both_ready() { [ "$(find "$BARRIER" -name 'ready.*' | wc -l)" -ge 2 ]; }
vt_poll 60 _both_ready || vt_fail "the program beside the $KIND was not ready within a minute"

# CPU seconds that all the threads of process $1 have run so far.
threads_cpu() { cat /proc/"$1"/task/*/schedstat | awk '{ns += $1} END {printf "%.6f\n", ns / 1e9}'; }
# CPU seconds the main thread of process $1 has run so far.
main_cpu() { awk '{printf "%.6f\n", $1 / 1e9}' "/proc/$1/task/$1/schedstat"; }

# Waits for the program's next stats line, then at once reads the X
# server's CPU and the program's main thread's: prints "TICKS PIXELS
# CPU_MS WALL_MS X_CPU_S CHANGED MAIN_CPU_S".
sample() {
  local before now
  before=$(grep -c '^velmora stats:' "$VT_TMP/game.err")
  _more() { now=$(grep -c '^velmora stats:' "$VT_TMP/game.err"); [ "$now" -gt "$before" ]; }
  vt_poll 10 _more || vt_fail "the $KIND printed no stats line"
  local x m
  x=$(threads_cpu "$T_XVFB_PID")
  m=$(main_cpu "$VT_GAME_PID")
  grep '^velmora stats:' "$VT_TMP/game.err" | tail -n 1 |
    awk -v x="$x" -v m="$m" '{print $4, $6, $8, $10, x, $12, m}'
}

read -r t0 p0 c0 w0 x0 d0 m0 < <(sample)
sleep "$SECONDS_TO_MEASURE"
read -r t1 p1 c1 w1 x1 d1 m1 < <(sample)
# The one window on this display, the floor's too ("Velmora floor").
vt_close_and_wait 10
awk -v k="$KIND" -v s="$SCALE/$SOUND" -v t="$((t1 - t0))" -v p="$((p1 - p0))" -v c="$c0 $c1" -v w="$((w1 - w0))" \
  -v x="$x0 $x1" -v d="$((d1 - d0))" -v m="$m0 $m1" '
  BEGIN {
    split(c, cs, " "); split(x, xs, " "); split(m, ms, " ")
    printf "%s %s %.4f %.4f %.2f %.0f %.0f %.4f\n", k, s, (cs[2] - cs[1]) / t, (xs[2] - xs[1]) * 1000 / t,
      t * 1000 / w, p / t, d / t, (ms[2] - ms[1]) * 1000 / t
  }'
