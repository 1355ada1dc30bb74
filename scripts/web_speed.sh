#!/usr/bin/env bash
# How fast the browser build plays against the native program, in one run:
# both play the same script flat out (--timedemo) three times in turn, on
# the shipped stage and sheets, and the median rates are compared.
#   scripts/web_speed.sh [NATIVE_VELMORA] [WEB_DIR] [TICKS]
# (defaults build/velmora, build-web/, 20000 play ticks after the start)
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
native=$(readlink -f "${1:-$repo/build/velmora}")
web=$(readlink -f "${2:-$repo/build-web}")
ticks=${3:-20000}
work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-speed.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$web"/map1.txt "$work/"
# The build keeps the sheets gzipped for the page.
for sheet in "$web"/*.bmp.gz; do gzip -dc "$sheet" >"$work/$(basename "$sheet" .gz)"; done
printf 'clock 1\ntick 75\ndown SPACE\nup SPACE\ntick %s\n' "$ticks" >"$work/play.txt"

rate() { sed -n 's/.*: \([0-9]*\) ticks\/s.*/\1/p'; }
native_rates=() web_rates=()
for _ in 1 2 3; do
  native_rates+=("$(cd "$work" && "$native" --timedemo play.txt | rate)")
  web_rates+=("$(cd "$work" && node "$web/velmora.js" --timedemo play.txt | rate)")
done
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
n=$(median "${native_rates[@]}")
w=$(median "${web_rates[@]}")
echo "native: $n ticks/s (each with its paint); wasm under node $(node --version): $w ticks/s"
awk -v n="$n" -v w="$w" 'BEGIN { printf "wasm / native: %.2f\n", w / n }'
