#!/usr/bin/env bash
# Builds the browser program with Emscripten into one folder that any static
# web server can serve as it is: index.html, velmora.js, velmora.wasm,
# map1.txt, the three sheets gzipped (the page unpacks them), the sounds
# (sound/), the demo, the icons, the web app manifest and the service worker
# that keeps it all for offline play. The same velmora.js runs replays under node.
#
#   scripts/build_web.sh [HOST_BUILD_DIR] [OUT_DIR]
#
# HOST_BUILD_DIR (default build/) is a native build tree whose sheet
# generator draws the sheets; a tree with no cache yet is not configured
# here (a half-made tree would later build without the game): the generator
# is then built in OUT_DIR.host/. OUT_DIR defaults to build-web/. The
# Emscripten tree is OUT_DIR.tree/. OUT_DIR is emptied first only when this
# script made it: a folder that holds other files and no marker of ours is
# refused (it may be a web server's folder).
# Warnings are errors when they are in the host tree (-DVELMORA_WERROR=ON).
# Needs: emscripten (Debian's package), cmake, and a native C++ compiler;
# installs them with apt-get when run as root.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
host=${1:-$repo/build}
out=${2:-$repo/build-web}
marker=.velmora-web-build

# Refused before anything is built: a folder of someone else's. One that
# holds only the names a build of ours writes is taken as ours (builds made
# before the marker).
ours() {
  local name
  for name in "$1"/* "$1"/.[!.]*; do
    [[ -e $name ]] || continue
    case ${name##*/} in
      "$marker" | index.html | velmora.js | velmora.wasm | map1.txt | *.bmp | *.bmp.gz | sw.js | \
        manifest.webmanifest | icon-*.png | demos | sound) ;;
      *) return 1 ;;
    esac
  done
}
if [[ -d $out && ! -f $out/$marker ]] && ! ours "$out"; then
  echo "build_web: $out holds files that this script did not make (it has no $marker); not emptying it" >&2
  exit 2
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)
tree=$out.tree
if [[ ! -f $host/CMakeCache.txt ]]; then host=$out.host; fi
mkdir -p "$host"
host=$(cd "$host" && pwd)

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

# Only what a server hands out: the page, the program, its data. The files
# of the last build go, the folder and its marker stay.
find "$out" -mindepth 1 -delete
touch "$out/$marker"
web=$repo/src/app/web
cp "$web/index.html" "$web/manifest.webmanifest" "$tree/velmora.js" "$tree/velmora.wasm" "$tree/map1.txt" "$out/"
cp "$tree/icons/icon-32.png" "$tree/icons/icon-256.png" "$out/"
cp -r "$tree/sound" "$out/"
mkdir -p "$out/demos"
cp "$repo/data/demos/stage-clear.txt" "$out/demos/"
# The page fetches the program and the sheets gzipped, as a static host
# hands them out as they are: the sheets are nearly all one colour (a
# sixtieth of the bytes), the program a third. velmora.js and velmora.wasm
# stay beside them for node.
for file in op.bmp Tavrin.bmp チップセット（ブリンデ）.bmp; do
  gzip -9 -n -c "$tree/$file" >"$out/$file.gz"
done
for file in velmora.js velmora.wasm; do
  gzip -9 -n -c "$out/$file" >"$out/$file.gz"
done
# The sounds come only once the player first presses something (a browser
# starts sound only then), and so after the first frame.
mkdir -p "$out/sound"
for file in "$tree"/sound/*.wav; do
  gzip -9 -n -c "$file" >"$out/sound/$(basename "$file").gz"
done
"$repo/scripts/stamp_web.sh" "$out" "$web/service_worker.js"
echo "build_web: $out"
