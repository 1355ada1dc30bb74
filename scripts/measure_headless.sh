#!/usr/bin/env bash
# How fast the program plays with no window (--timedemo, each tick with its
# paint), on the shipped stage and sheets: standing play (the script of
# web_speed.sh: the hero standing, the clock held, 200,000 ticks) and real
# play (the shipped demo 128 times over, a restart between: 201,856 ticks),
# three runs of each, the median; a second program given is run in turn
# with the first, so both see the same machine. The load average is printed
# beside. With CALLGRIND=1 it counts instructions instead (valgrind's
# callgrind, which the machine's load does not move) on shorter scripts:
# 20,000 standing ticks and the demo 8 times over, and a one-tick script for
# what starting and loading the sheets take.
#   scripts/measure_headless.sh [VELMORA [OTHER_VELMORA]]
# (default build/velmora; the sheets and the stage beside it)
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
programs=()
for program in "${1:-$repo/build/velmora}" ${2:+"$2"}; do programs+=("$(readlink -f "$program")"); done
work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-headless.XXXXXX")
trap 'rm -rf "$work"' EXIT
data=$(dirname "${programs[0]}")
cp "$data/map1.txt" "$data"/*.bmp "$work/"
demo() {
  for _ in $(seq "$1"); do
    grep -v '^#' "$repo/data/demos/stage-clear.txt"
    echo restart
  done
}
standing() { printf 'clock 1\ntick 75\ndown SPACE\nup SPACE\ntick %s\n' "$1"; }
load() { cut -d' ' -f1-3 /proc/loadavg; }

if [[ ${CALLGRIND:-0} == 1 ]]; then
  standing 20000 >"$work/standing.txt"
  demo 8 >"$work/demo.txt"
  printf 'tick 1\n' >"$work/start.txt"
  for program in "${programs[@]}"; do
    for play in start standing demo; do
      count=$(cd "$work" && valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" --timedemo "$play.txt" 2>&1 |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
      ticks=$(cd "$work" && "$program" --timedemo "$play.txt" | sed -n 's/^timedemo: \([0-9]*\) ticks.*/\1/p')
      echo "$program $play: $ticks ticks, $count instructions"
    done
  done
  exit 0
fi

standing 200000 >"$work/standing.txt"
demo 128 >"$work/demo.txt"
rate() { sed -n 's/.*: \([0-9]*\) ticks\/s.*/\1/p'; }
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
for play in standing demo; do
  declare -A rates=()
  before=$(load)
  for _ in 1 2 3; do
    for program in "${programs[@]}"; do rates[$program]+=" $(cd "$work" && "$program" --timedemo "$play.txt" | rate)"; done
  done
  for program in "${programs[@]}"; do
    # shellcheck disable=SC2086
    echo "$program $play play: $(median ${rates[$program]}) ticks/s (runs:${rates[$program]}; load average $before, then $(load))"
  done
  unset rates
done
