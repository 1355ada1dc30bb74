#!/bin/bash
# What the window costs in play, against its floor: at each scale runs the
# game in a real window under Xvfb, taken into play, and at the same time,
# on an X server of its own, the floor (build/velmora_window_floor: a bare
# SDL2 program that changes one 64x64 rectangle each 17 ms, magnifies it
# into the window surface and sends it with one SDL_UpdateWindowSurfaceRects),
# and over the same seconds measures for each the CPU per tick (the whole
# process, and its main thread alone), the X server's CPU per tick, ticks
# per second and the window pixels sent per tick (scripts/measure_window_lane.sh
# runs each side). The two run side by side so that whatever else the machine
# does falls on both alike; each program and each X server is pinned to a
# core of its own, and from run to run the game and the floor swap cores, so
# that neither keeps the better one. Each ratio is the median of the runs'
# own ratios, the game's against the floor's beside it.
#
# Each scale is measured twice: silent, the game with no audio device
# against the bare floor; and sounding, the game playing into SDL's audio
# driver (SDL_AUDIODRIVER, dummy unless set) against the floor with
# --sound, which opens the same device and feeds it silence.
#
#   scripts/measure_window.sh [BUILD_DIR]
#
# With MEASURE_AGAINST=OTHER_BUILD_DIR the game is measured the same way
# against the game of another build instead of the floor: a change to the
# game, beside the game before it, in the same seconds.
#
# MEASURE_SECONDS (default 20) per run, MEASURE_RUNS (4), MEASURE_SCALES
# ("1 2 3 4 full": full is --fullscreen on a 1280x1024 screen),
# MEASURE_SOUND ("silent sounding"), MEASURE_CORES (four cores, "2 3 4 5":
# one program and its X server on the first two, the other on the last two),
# MEASURE_FLOOR_OPTIONS (more options for the floor: "--squares 7" has it
# redraw seven moving 32x32 squares as play redraws its sprites).
set -u
cd "$(dirname "$0")/.."
BUILD=${1:-build}
SECONDS_PER_RUN=${MEASURE_SECONDS:-20}
RUNS=${MEASURE_RUNS:-4}
SCALES=${MEASURE_SCALES:-"1 2 3 4 full"}
SOUNDS=${MEASURE_SOUND:-"silent sounding"}
read -r -a CORES <<<"${MEASURE_CORES:-2 3 4 5}"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[ "${#CORES[@]}" -eq 4 ] || fail "MEASURE_CORES: four cores, not \"${CORES[*]}\""
AGAINST=${MEASURE_AGAINST:-}
if [ -n "$AGAINST" ]; then
  # The other build's game stands where the floor would.
  other_kind=game other_build=$AGAINST other_name="the game of $AGAINST"
  [ -x "$AGAINST/velmora" ] || fail "no $AGAINST/velmora: build it first"
else
  other_kind=floor other_build=$BUILD other_name=floor
  [ -x "$BUILD/velmora_window_floor" ] || fail "no $BUILD/velmora_window_floor: build first (cmake --build $BUILD)"
fi
[ -x "$BUILD/velmora" ] || fail "no $BUILD/velmora: build first (cmake --build $BUILD)"
for sound in $SOUNDS; do
  case $sound in silent | sounding) ;; *) fail "MEASURE_SOUND: \"$sound\" is neither silent nor sounding" ;; esac
done

work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-measure.XXXXXX")
trap 'rm -rf "$work"' EXIT
results=$work/results.txt
: >"$results"

# run SCALE SOUND RUN: the game and the floor side by side, the game on the
# first two cores in odd runs and on the last two in even ones.
run() {
  local scale=$1 sound=$2 n=$3 barrier=$work/barrier.$1.$2.$3 game_cores floor_cores
  mkdir "$barrier"
  if [ $((n % 2)) -eq 1 ]; then
    game_cores=("${CORES[0]}" "${CORES[1]}") floor_cores=("${CORES[2]}" "${CORES[3]}")
  else
    game_cores=("${CORES[2]}" "${CORES[3]}") floor_cores=("${CORES[0]}" "${CORES[1]}")
  fi
  scripts/measure_window_lane.sh "$BUILD" game "$scale" "$sound" "${game_cores[@]}" "$SECONDS_PER_RUN" "$barrier" \
    >"$barrier/game.txt" 2>"$barrier/game.err" &
  local game_pid=$!
  scripts/measure_window_lane.sh "$other_build" "$other_kind" "$scale" "$sound" "${floor_cores[@]}" "$SECONDS_PER_RUN" \
    "$barrier" >"$barrier/floor.txt" 2>"$barrier/floor.err" &
  local floor_pid=$!
  local failed=
  wait "$game_pid" || failed="the game's side: $(tail -n 20 "$barrier/game.err")"
  wait "$floor_pid" || failed="${failed:+$failed; }the side of the $other_name: $(tail -n 20 "$barrier/floor.err")"
  [ -z "$failed" ] || fail "scale $scale $sound run $n: $failed"
  local kind
  # Both sides' lines as "game" and "floor", whatever stood beside the game.
  for kind in game floor; do
    echo "$n $kind $(cut -d' ' -f2- "$barrier/$kind.txt")" >>"$results"
    echo "$kind scale $scale $sound run $n: $(cut -d' ' -f3- "$barrier/$kind.txt") (load $(cut -d' ' -f1 /proc/loadavg))" >&2
  done
}

# Silent and sounding in turn, run by run, so that a change of the
# machine's load falls on both alike.
for scale in $SCALES; do
  for n in $(seq "$RUNS"); do
    for sound in $SOUNDS; do run "$scale" "$sound" "$n"; done
  done
done

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
# col KIND N: the median of column N of KIND's runs at $scale and $sound
# (columns as measure_window_lane.sh prints them, after the run's number).
col() { awk -v k="$1" -v s="$scale/$sound" -v n="$(($2 + 1))" '$2 == k && $3 == s {print $n}' "$results" | median; }
# ratios N: each run's game against its floor in column N, one a line.
ratios() {
  awk -v s="$scale/$sound" -v n="$(($1 + 1))" '$3 == s {v[$1, $2] = $n; runs[$1]}
    END {for (r in runs) if (v[r, "floor"] > 0) print v[r, "game"] / v[r, "floor"]}' "$results"
}
# spread N: the median of the runs' ratios in column N, and the lowest and
# highest of them.
spread() { ratios "$1" | sort -g | awk '{v[NR] = $1} END {m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  printf "%.2f (%.2f–%.2f)", m, v[1], v[NR]}'; }

echo
echo "Each figure the median of $RUNS runs of ${SECONDS_PER_RUN} s, the game in play and the $other_name side by side, on cores ${CORES[*]} (program, X server; swapped each run)."
[ -n "$AGAINST" ] && echo "In the columns below, \"floor\" is the game of $AGAINST."
echo "$(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
echo
echo "| scale | sound | game CPU per tick | floor CPU per tick | game / floor: median of the runs (lowest–highest) | main thread CPU per tick, game / floor | main thread, game / floor | X server CPU per tick, game / floor | ticks per second, game / floor | window pixels sent per tick, game / floor | frame pixels changed per tick, game |"
echo "|---|---|---|---|---|---|---|---|---|---|---|"
for scale in $SCALES; do
  label=$scale
  [ "$scale" = full ] && label="fullscreen 1280×1024"
  for sound in $SOUNDS; do
    printf '| %s | %s | %.3f ms | %.3f ms | %s | %.3f / %.3f ms | %s | %.3f / %.3f ms | %.1f / %.1f | %s / %s | %s |\n' \
      "$label" "$sound" "$(col game 3)" "$(col floor 3)" "$(spread 3)" \
      "$(col game 8)" "$(col floor 8)" "$(spread 8)" \
      "$(col game 4)" "$(col floor 4)" "$(col game 5)" "$(col floor 5)" \
      "$(col game 6)" "$(col floor 6)" "$(col game 7)"
  done
done
