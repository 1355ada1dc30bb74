#!/usr/bin/env bash
# How fast the browser build plays against the native program, in one run:
# both play the same scripts flat out (--timedemo) three times in turn, on
# the shipped stage and sheets, and the median rates are compared. Two
# scripts: standing play (the hero standing, the scarabs about him, the
# clock held) and real play (the shipped demo over and over, a restart
# between).
#   scripts/web_speed.sh [NATIVE_VELMORA] [WEB_DIR] [TICKS] [DEMO_TIMES]
# (defaults build/velmora, build-web/, 200000 standing ticks after the
# start, the demo 128 times: some 200,000 ticks; a run far shorter than
# that times node's compiling of the wasm more than the game)
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
native=$(readlink -f "${1:-$repo/build/velmora}")
web=$(readlink -f "${2:-$repo/build-web}")
ticks=${3:-200000}
times=${4:-128}
work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-speed.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$web"/map1.txt "$work/"
# The build keeps the sheets gzipped for the page.
for sheet in "$web"/*.bmp.gz; do gzip -dc "$sheet" >"$work/$(basename "$sheet" .gz)"; done
printf 'clock 1\ntick 75\ndown SPACE\nup SPACE\ntick %s\n' "$ticks" >"$work/standing.txt"
for _ in $(seq "$times"); do
  grep -v '^#' "$web/demos/stage-clear.txt"
  echo restart
done >"$work/demo.txt"

rate() { sed -n 's/.*: \([0-9]*\) ticks\/s.*/\1/p'; }
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
for play in standing demo; do
  native_rates=() web_rates=()
  for _ in 1 2 3; do
    native_rates+=("$(cd "$work" && "$native" --timedemo "$play.txt" | rate)")
    web_rates+=("$(cd "$work" && node "$web/velmora.js" --timedemo "$play.txt" | rate)")
  done
  n=$(median "${native_rates[@]}")
  w=$(median "${web_rates[@]}")
  echo "$play play: native $n ticks/s (each with its paint); wasm under node $(node --version): $w ticks/s"
  awk -v p="$play" -v n="$n" -v w="$w" 'BEGIN { printf "%s play: wasm / native %.2f\n", p, w / n }'
done
