#!/usr/bin/env bash
# Start-up against its floor, in one run: `velmora --replay` of a script of
# one `state` line (the shipped stage and sheets beside it) and a trivial C
# program (main returns 0) are started in turn, RUNS times each, and the
# median wall time of each and their ratio are printed with the machine's
# load. Both are started the same way (fork and exec from this shell), so
# what the shell costs falls on both sides.
#   scripts/measure_start.sh [BUILD_DIR] [RUNS]     (defaults build/, 200)
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
runs=${2:-200}
velmora=$build/velmora
[[ -x $velmora ]] || { echo "no $velmora: build first" >&2; exit 2; }
command -v cc >/dev/null || { echo "measure_start: needs a C compiler (cc)" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-start.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$build/map1.txt" "$build"/*.bmp "$work/"
echo state >"$work/one.txt"
echo 'int main(void) { return 0; }' >"$work/trivial.c"
cc -O2 -o "$work/trivial" "$work/trivial.c"

# ns since the epoch, from bash itself (no process of its own).
now() { echo "${EPOCHREALTIME/./}"; }
: >"$work/game.times"
: >"$work/floor.times"
cd "$work"
for _ in $(seq "$runs"); do
  t0=$(now); "$velmora" --replay one.txt >/dev/null; t1=$(now)
  ./trivial; t2=$(now)
  echo $((t1 - t0)) >>game.times
  echo $((t2 - t1)) >>floor.times
done
median() { sort -n "$1" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
game=$(median game.times)
floor=$(median floor.times)
echo "$(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v g="$game" -v f="$floor" -v n="$runs" 'BEGIN {
  printf "start to exit, --replay of one state line: %.2f ms; a trivial C program: %.2f ms (medians of %d); ratio %.2f\n",
    g / 1000, f / 1000, n, g / f }'
