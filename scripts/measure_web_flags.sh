#!/usr/bin/env bash
# Measures the browser build under each set of compiler flags it could
# use: the wasm's size (as stored and gzipped) and how fast it plays under
# node (the play script of web_speed.sh, the median of three runs), so the
# flags in cmake/web.cmake stay the ones that measure best.
#   scripts/measure_web_flags.sh [HOST_BUILD_DIR] [TICKS]
# (defaults build/, 200000: a far shorter run times node's compiling of
# the wasm more than the game). Trees in build-web-flags/NAME/.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
host=$(cd "${1:-$repo/build}" && pwd)
ticks=${2:-200000}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
if [[ ! -w /usr/share/emscripten/cache ]]; then export EM_CACHE=${EM_CACHE:-$repo/build-web-flags/em-cache}; fi
work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-flags.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$host/map1.txt" "$host"/*.bmp "$work/"
printf 'clock 1\ntick 75\ndown SPACE\nup SPACE\ntick %s\n' "$ticks" >"$work/play.txt"

# name | optimisation | further flags for compiling and linking
variants=(
  "O3|-O3|"
  "O3-simd|-O3|-msimd128"
  "O3-lto|-O3|-flto"
  "O3-lto-simd|-O3|-flto -msimd128"
  "O3-lto-simd-bulk|-O3|-flto -msimd128 -mbulk-memory"
  "O2-lto-simd|-O2|-flto -msimd128"
  "O2-lto-simd-bulk|-O2|-flto -msimd128 -mbulk-memory"
  "O2|-O2|"
  "Oz|-Oz|"
  "Oz-lto|-Oz|-flto"
)
rate() { sed -n 's/.*: \([0-9]*\) ticks\/s.*/\1/p'; }
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
printf '%-12s %10s %10s %12s\n' flags wasm gzipped ticks/s
for variant in "${variants[@]}"; do
  IFS='|' read -r name level extra <<<"$variant"
  tree=$repo/build-web-flags/$name
  if [[ ! -f $tree/CMakeCache.txt ]]; then
    emcmake cmake -S "$repo" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF \
      -DVELMORA_WINDOW=OFF -DVELMORA_HOST_SHEETGEN="$host/sheetgen" -DVELMORA_WEB_OPTIMIZE="$level" \
      -DVELMORA_WEB_FLAGS="$extra" >/dev/null
  fi
  cmake --build "$tree" --target velmora -j 6 >/dev/null
  rates=()
  for _ in 1 2 3; do rates+=("$(cd "$work" && node "$tree/velmora.js" --timedemo play.txt | rate)"); done
  printf '%-12s %10s %10s %12s\n' "$name" "$(stat -c %s "$tree/velmora.wasm")" \
    "$(gzip -9 -c "$tree/velmora.wasm" | wc -c)" "$(median "${rates[@]}")"
done
