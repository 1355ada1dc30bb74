#!/usr/bin/env bash
# Builds velmora.exe with MinGW-w64, beside map1.txt and the three sheets,
# and packs the player's zip: OUT_DIR/velmora-X.Y.Z-win64.zip holds one
# folder with velmora.exe, the four data files, the sounds in sound/,
# README.txt, LICENSE.txt and the demo demos/stage-clear.txt.
#
#   scripts/build_win32.sh [HOST_BUILD_DIR] [OUT_DIR] [EXTRA_CMAKE_ARGS...]
#
# HOST_BUILD_DIR (default build/) is a native build tree; its sheet generator
# is built there first (the tree is configured if it has no cache yet), since
# the cross build cannot run the Windows one. OUT_DIR defaults to build-win32/.
# Warnings are errors when they are in the host tree (-DVELMORA_WERROR=ON);
# EXTRA_CMAKE_ARGS go to the cross build's configuration.
# Needs: g++-mingw-w64-x86-64, cmake, a native C++ compiler, and python3
# for the zip (without it only the zip is left out, with a message).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
host=${1:-$repo/build}
out=${2:-$repo/build-win32}
shift $(( $# >= 2 ? 2 : $# ))
mkdir -p "$host" "$out"
host=$(cd "$host" && pwd)
out=$(cd "$out" && pwd)

if ! command -v x86_64-w64-mingw32-g++ >/dev/null 2>&1 &&
   ! command -v x86_64-w64-mingw32-g++-win32 >/dev/null 2>&1; then
  echo "build_win32: MinGW-w64 is missing; install it with: apt-get install g++-mingw-w64-x86-64" >&2
  exit 77
fi

# shellcheck source=SCRIPTDIR/host_sheetgen.sh
source "$repo/scripts/host_sheetgen.sh"
# The zip's entries carry the sources' time, so the same sources give the same zip.
# shellcheck source=SCRIPTDIR/source_date.sh
source "$repo/scripts/source_date.sh"

if [[ ! -f $out/CMakeCache.txt ]]; then
  cmake -S "$repo" -B "$out" "${generator[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DVELMORA_TESTS=OFF \
    -DVELMORA_WERROR="$werror" \
    -DVELMORA_HOST_SHEETGEN="$host/sheetgen" \
    "$@" >/dev/null
elif (( $# > 0 )); then
  cmake "$out" "$@" >/dev/null
fi
cmake --build "$out"

# The program must run on a bare Windows: it may import Windows' own DLLs only.
source "$repo/scripts/win32_imports.sh"
if foreign=$(win32_foreign_imports "$out/velmora.exe") && [[ -n $foreign ]]; then
  echo "build_win32: velmora.exe imports $(echo $foreign), which Windows does not ship" >&2
  exit 1
fi
echo "build_win32: $out/velmora.exe"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/CMakeCache.txt")
name=velmora-$version-win64
if ! command -v python3 >/dev/null 2>&1; then
  echo "build_win32: python3 is missing, so $name.zip is not made; install it with: apt-get install python3" >&2
  exit 0
fi
stage=$out/zip-stage
rm -rf "$stage" "$out/$name.zip"
mkdir -p "$stage/$name"
cp "$out/velmora.exe" "$out/map1.txt" "$out/op.bmp" "$out/Tavrin.bmp" "$out/チップセット（ブリンデ）.bmp" "$stage/$name/"
# The effects and the music, read from sound/ beside the sheets.
mkdir -p "$stage/$name/sound"
cp "$out"/sound/*.wav "$stage/$name/sound/"
# The demo a player can replay or watch: a whole stage cleared.
mkdir -p "$stage/$name/demos"
cp "$repo/data/demos/stage-clear.txt" "$stage/$name/demos/"
# Text files with Windows line ends, so that every editor there shows them.
sed 's/$/\r/' "$repo/dist/windows/README.txt" >"$stage/$name/README.txt"
sed 's/$/\r/' "$repo/LICENSE" >"$stage/$name/LICENSE.txt"
python3 "$repo/scripts/zip_tree.py" "$out/$name.zip" "$stage/$name"
rm -rf "$stage"
echo "build_win32: $out/$name.zip"
