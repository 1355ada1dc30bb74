#!/bin/bash
# The CPU share of the game's process in the window's three states, on an
# Xvfb screen of 1280x1024 with a window manager: playing in a 640x480
# window, paused, and playing in fullscreen (the frame twice as large). Each
# run takes the game into play, walks the hero, and measures the process's
# CPU time (user and system, from /proc) over a fixed time; each figure is
# the median of the runs, as a share of one core. The X server's share is
# given beside it.
#
#   scripts/measure_modes.sh [BUILD_DIR]
#
# MEASURE_SECONDS (default 20) per run, MEASURE_RUNS (3).
set -u
cd "$(dirname "$0")/.."
BUILD=${1:-build}
SECONDS_PER_RUN=${MEASURE_SECONDS:-20}
RUNS=${MEASURE_RUNS:-3}

VELMORA=$BUILD/velmora
[ -x "$VELMORA" ] || { echo "no $VELMORA: build first (cmake --build $BUILD)" >&2; exit 2; }
VT_RUN_DIR=$(cd "$BUILD" && pwd)
VT_SCREEN=1280x1024
# shellcheck source=../tests/lib/xvfb.sh
. tests/lib/xvfb.sh
vt_need awk

vt_start_display
CLK_TCK=$(getconf CLK_TCK)
cpu() { awk -v hz="$CLK_TCK" '{print ($14 + $15) / hz}' "/proc/$1/stat"; }
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

results=$VT_TMP/results.txt
: >"$results"
for mode in windowed paused fullscreen; do
  for run in $(seq "$RUNS"); do
    recording=$VT_TMP/run.txt
    rm -f "$recording"
    args=(--no-autopause --record "$recording")
    [ "$mode" = fullscreen ] && args+=(--fullscreen)
    vt_start_game "${args[@]}"
    vt_focus
    vt_enter_play "$recording"
    xdotool keydown Right  # a hero on the move, a frame that changes
    sleep 0.5
    [ "$mode" = paused ] && xdotool key p && sleep 0.5
    g0=$(cpu "$VT_GAME_PID"); x0=$(cpu "$T_XVFB_PID"); t0=$(date +%s.%N)
    sleep "$SECONDS_PER_RUN"
    g1=$(cpu "$VT_GAME_PID"); x1=$(cpu "$T_XVFB_PID"); t1=$(date +%s.%N)
    xdotool keyup Right
    vt_close_and_wait 10
    awk -v m="$mode" -v g="$g0 $g1" -v x="$x0 $x1" -v t="$t0 $t1" 'BEGIN {
      split(g, gs, " "); split(x, xs, " "); split(t, ts, " ")
      printf "%s %.2f %.2f\n", m, 100 * (gs[2] - gs[1]) / (ts[2] - ts[1]), 100 * (xs[2] - xs[1]) / (ts[2] - ts[1])
    }' >>"$results"
    echo "$mode run $run: $(tail -n 1 "$results" | cut -d' ' -f2-)" >&2
  done
done

echo
echo "Each figure the median of $RUNS runs of ${SECONDS_PER_RUN} s; Xvfb screen $VT_SCREEN with openbox."
echo "$(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| state | game's CPU share | X server's CPU share |"
echo "|---|---|---|"
for mode in windowed paused fullscreen; do
  col() { awk -v s="$mode" -v k="$1" '$1 == s {print $k}' "$results" | median; }
  printf '| %s | %.2f %% | %.2f %% |\n' "$mode" "$(col 2)" "$(col 3)"
done
