#!/bin/bash
# What the window costs in play, against its floor: runs the game in a real
# window under Xvfb at each scale, takes it into play, and over a fixed time
# measures the game's CPU per tick (the whole process, and its main thread
# alone), the X server's CPU per tick, ticks per second and the window pixels
# sent per tick; then, under the same X server,
# the same for the floor (build/velmora_window_floor: a bare SDL2 program that
# changes one 64x64 rectangle each 17 ms, magnifies it into the window surface
# and sends it with one SDL_UpdateWindowSurfaceRects), and prints the ratio of
# the two. The programs and the X server run pinned to one core each; each
# figure is the median of the runs.
#
# Each scale is measured twice: silent, the game with no audio device (SDL is
# given an audio driver name it has none of, as on a machine without sound)
# against the bare floor; and sounding, the game playing into SDL's audio
# driver (SDL_AUDIODRIVER, dummy unless set) against the floor with --sound,
# which opens the same device and feeds it silence.
#
#   scripts/measure_window.sh [BUILD_DIR]
#
# MEASURE_SECONDS (default 20) per run, MEASURE_RUNS (3), MEASURE_SCALES
# ("1 2 3 4 full": full is --fullscreen on a 1280x1024 screen),
# MEASURE_SOUND ("silent sounding"), MEASURE_GAME_CPU and MEASURE_X_CPU (the
# cores, default 2 and 3).
set -u
cd "$(dirname "$0")/.."
BUILD=${1:-build}
SECONDS_PER_RUN=${MEASURE_SECONDS:-20}
RUNS=${MEASURE_RUNS:-3}
SCALES=${MEASURE_SCALES:-"1 2 3 4 full"}
SOUNDS=${MEASURE_SOUND:-"silent sounding"}
GAME_CPU=${MEASURE_GAME_CPU:-2}
X_CPU=${MEASURE_X_CPU:-3}

VELMORA=$BUILD/velmora
GAME=$(cd "$BUILD" && pwd)/velmora
FLOOR=$(cd "$BUILD" && pwd)/velmora_window_floor
[ -x "$VELMORA" ] || { echo "no $VELMORA: build first (cmake --build $BUILD)" >&2; exit 2; }
[ -x "$FLOOR" ] || { echo "no $FLOOR: build first (cmake --build $BUILD)" >&2; exit 2; }
VT_RUN_DIR=$(cd "$BUILD" && pwd)
# shellcheck source=../tests/lib/xvfb.sh
. tests/lib/xvfb.sh
vt_need taskset awk

SOUND_DRIVER=$SDL_AUDIODRIVER  # tests/lib/xvfb.sh has set it
for sound in $SOUNDS; do
  case $sound in silent | sounding) ;; *) vt_fail "MEASURE_SOUND: \"$sound\" is neither silent nor sounding" ;; esac
done

# No settings file of the user's changes the runs.
export XDG_CONFIG_HOME=$VT_TMP/config
mkdir -p "$XDG_CONFIG_HOME"

# start_display WxH: a private X server of that size with a window manager,
# pinned; the one before, if any, is stopped.
start_display() {
  if [ -n "$T_XVFB_PID" ]; then
    vt_stop "$VT_WM_PID"
    vt_stop "$T_XVFB_PID"
    VT_WM_PID=
    T_XVFB_PID=
  fi
  t_start_xvfb "$1x24" "$VT_TMP/xvfb.log"
  openbox --sm-disable >"$VT_TMP/openbox.log" 2>&1 &
  VT_WM_PID=$!
  vt_poll 20 wmctrl -m >/dev/null 2>&1 || vt_fail "openbox did not start on $DISPLAY"
  taskset -apc "$X_CPU" "$T_XVFB_PID" >/dev/null || vt_fail "cannot pin Xvfb to core $X_CPU"
}
vt_need openbox wmctrl xdotool xwininfo

# CPU seconds that all the threads of process $1 have run so far, to the
# nanosecond (the scheduler's own count, not the clock ticks of /proc/PID/stat).
threads_cpu() { cat /proc/"$1"/task/*/schedstat | awk '{ns += $1} END {printf "%.6f\n", ns / 1e9}'; }
# CPU seconds the main thread of process $1 has run so far.
main_cpu() { awk '{printf "%.6f\n", $1 / 1e9}' "/proc/$1/task/$1/schedstat"; }

# Waits for the game's next stats line, then at once reads the X server's
# CPU and the program's main thread's: prints "TICKS PIXELS GAME_CPU_MS
# WALL_MS X_CPU_S CHANGED MAIN_CPU_S".
sample() {
  local before now
  before=$(grep -c '^velmora stats:' "$VT_TMP/game.err")
  _more() { now=$(grep -c '^velmora stats:' "$VT_TMP/game.err"); [ "$now" -gt "$before" ]; }
  vt_poll 10 _more || vt_fail "the game printed no stats line"
  local x m
  x=$(threads_cpu "$T_XVFB_PID")
  m=$(main_cpu "$VT_GAME_PID")
  grep '^velmora stats:' "$VT_TMP/game.err" | tail -n 1 |
    awk -v x="$x" -v m="$m" '{print $4, $6, $8, $10, x, $12, m}'
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

export VELMORA_STATS=1
results=$VT_TMP/results.txt
: >"$results"
screen=
for scale in $SCALES; do
  if [ "$scale" = full ]; then
    want=1280x1024
    options=(--fullscreen)
  else
    want=2400x1800
    options=(--windowed --scale "$scale")
  fi
  [ "$screen" = "$want" ] || start_display "$want"
  screen=$want
  # Silent and sounding in turn, run by run, so that a change of the
  # machine's load falls on both alike.
  for run in $(seq "$RUNS"); do
    for sound in $SOUNDS; do
      if [ "$sound" = silent ]; then
        export SDL_AUDIODRIVER=none
        floor_sound=()
      else
        export SDL_AUDIODRIVER=$SOUND_DRIVER
        floor_sound=(--sound)
      fi
      for kind in game floor; do
        recording=$VT_TMP/run.txt
        rm -f "$recording"
        if [ "$kind" = game ]; then
          VELMORA=$GAME VT_TITLE='^Velmora$' vt_start_game "${options[@]}" --record "$recording"
        else
          floor_options=(--scale "$scale")
          [ "$scale" = full ] && floor_options=(--fullscreen)
          VELMORA=$FLOOR VT_TITLE='^Velmora floor$' vt_start_game "${floor_options[@]}" "${floor_sound[@]}"
        fi
        taskset -apc "$GAME_CPU" "$VT_GAME_PID" >/dev/null || vt_fail "cannot pin the $kind to core $GAME_CPU"
        if [ "$kind" = game ]; then
          vt_focus
          vt_enter_play "$recording"
        fi
        read -r t0 p0 c0 w0 x0 d0 m0 < <(sample)
        # A sounding run whose program has no thread beside the main one
        # opened no audio device and would measure nothing of the sound.
        threads=$(find "/proc/$VT_GAME_PID/task" -mindepth 1 -maxdepth 1 | wc -l)
        if [ "$sound" = sounding ] && [ "$threads" -lt 2 ]; then
          vt_fail "the $kind opened no audio device (SDL_AUDIODRIVER=$SDL_AUDIODRIVER): see $VT_TMP/game.err"
        fi
        sleep "$SECONDS_PER_RUN"
        read -r t1 p1 c1 w1 x1 d1 m1 < <(sample)
        vt_close_and_wait 10
        awk -v k="$kind" -v s="$scale/$sound" -v t="$((t1 - t0))" -v p="$((p1 - p0))" -v c="$c0 $c1" -v w="$((w1 - w0))" -v x="$x0 $x1" -v d="$((d1 - d0))" -v m="$m0 $m1" '
          BEGIN {
            split(c, cs, " "); split(x, xs, " "); split(m, ms, " ")
            printf "%s %s %.4f %.4f %.2f %.0f %.0f %.4f\n", k, s, (cs[2] - cs[1]) / t, (xs[2] - xs[1]) * 1000 / t, t * 1000 / w, p / t, d / t, (ms[2] - ms[1]) * 1000 / t
          }' >>"$results"
        echo "$kind scale $scale $sound run $run: $(tail -n 1 "$results" | cut -d' ' -f3-) (load $(cut -d' ' -f1 /proc/loadavg))" >&2
      done
    done
  done
done

echo
echo "Each figure the median of $RUNS runs of ${SECONDS_PER_RUN} s (the game in play, then the floor, in turn); program on core $GAME_CPU, Xvfb on core $X_CPU."
echo "$(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
echo
echo "| scale | sound | game CPU per tick | floor CPU per tick | game / floor (run by run) | main thread CPU per tick, game / floor (ratio) | X server CPU per tick, game / floor | ticks per second, game / floor | window pixels sent per tick, game / floor | frame pixels changed per tick, game |"
echo "|---|---|---|---|---|---|---|---|---|---|"
# col KIND N: the median of column N of KIND's runs at $scale and $sound.
col() { awk -v k="$1" -v s="$scale/$sound" -v n="$2" '$1 == k && $2 == s {print $n}' "$results" | median; }
for scale in $SCALES; do
  label=$scale
  [ "$scale" = full ] && label="fullscreen 1280×1024"
  for sound in $SOUNDS; do
    game=$(col game 3) floor=$(col floor 3)
    gameMain=$(col game 8) floorMain=$(col floor 8)
    # Each run's game against the floor run straight after it: how far
    # the ratio moves from run to run.
    spread=$(awk -v s="$scale/$sound" '$2 == s && $1 == "game" {g = $3} $2 == s && $1 == "floor" && g > 0 && $3 > 0 {r = g / $3; lo = (n == 0 || r < lo) ? r : lo; hi = (n == 0 || r > hi) ? r : hi; n++}
      END {printf "%.2f–%.2f", lo, hi}' "$results")
    printf '| %s | %s | %.3f ms | %.3f ms | %.2f (%s) | %.3f / %.3f ms (%.2f) | %.3f / %.3f ms | %.1f / %.1f | %s / %s | %s |\n' "$label" "$sound" "$game" "$floor" \
      "$(awk -v g="$game" -v f="$floor" 'BEGIN {print (f > 0) ? g / f : 0}')" "$spread" \
      "$gameMain" "$floorMain" "$(awk -v g="$gameMain" -v f="$floorMain" 'BEGIN {print (f > 0) ? g / f : 0}')" \
      "$(col game 4)" "$(col floor 4)" \
      "$(col game 5)" "$(col floor 5)" "$(col game 6)" "$(col floor 6)" "$(col game 7)"
  done
done
