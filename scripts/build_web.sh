#!/usr/bin/env bash
# Builds the browser program with Emscripten into one folder that any static
# web server can serve as it is: index.html, velmora.js, velmora.wasm,
# map1.txt and the three sheets. The same velmora.js runs replays under node.
#
#   scripts/build_web.sh [HOST_BUILD_DIR] [OUT_DIR]
#
# HOST_BUILD_DIR (default build/) is a native build tree whose sheet
# generator draws the sheets (the tree is configured if it has no cache yet);
# OUT_DIR defaults to build-web/. The Emscripten tree is OUT_DIR.tree/.
# Warnings are errors when they are in the host tree (-DVELMORA_WERROR=ON).
# Needs: emscripten (Debian's package), cmake, and a native C++ compiler;
# installs them with apt-get when run as root.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
host=${1:-$repo/build}
out=${2:-$repo/build-web}
mkdir -p "$host" "$out"
host=$(cd "$host" && pwd)
out=$(cd "$out" && pwd)
tree=$out.tree

# Installs Emscripten when missing (as root), or says what to install.
"$repo/scripts/deps.sh" web-build || exit 77
if ! command -v emcmake >/dev/null 2>&1 || ! command -v emcc >/dev/null 2>&1; then
  echo "build_web: Emscripten is missing; install it with: apt-get install emscripten" >&2
  exit 77
fi
# Debian's Emscripten runs its optimizer on node and finds acorn there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Its cache is written on first use: keep it in the tree when the system's
# cannot be written.
if [[ ! -w /usr/share/emscripten/cache ]]; then export EM_CACHE=${EM_CACHE:-$tree/em-cache}; fi

# shellcheck source=SCRIPTDIR/host_sheetgen.sh
source "$repo/scripts/host_sheetgen.sh"

if [[ ! -f $tree/CMakeCache.txt ]]; then
  emcmake cmake -S "$repo" -B "$tree" "${generator[@]}" \
    -DCMAKE_BUILD_TYPE=Release \
    -DVELMORA_TESTS=OFF \
    -DVELMORA_WINDOW=OFF \
    -DVELMORA_WERROR="$werror" \
    -DVELMORA_HOST_SHEETGEN="$host/sheetgen" >/dev/null
fi
cmake --build "$tree"

# Only what a server hands out: the page, the program, its data.
rm -rf "$out"
mkdir -p "$out"
cp "$repo/src/app/web/index.html" "$tree/velmora.js" "$tree/velmora.wasm" "$tree/map1.txt" \
   "$tree/op.bmp" "$tree/Tavrin.bmp" "$tree/チップセット（ブリンデ）.bmp" "$out/"
echo "build_web: $out"
