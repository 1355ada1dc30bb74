#!/usr/bin/env bash
# The Windows zip as a player gets it:
#  - scripts/build_win32.sh makes velmora-X.Y.Z-win64.zip (X.Y.Z the project's
#    version) with one folder of velmora.exe, the four data files, the
#    sounds in sound/ (one WAV for each source in data/sound/), README.txt,
#    LICENSE.txt and the demo demos/stage-clear.txt, the enemy sheet's
#    Japanese name marked as UTF-8;
#  - unpacked, its exe plays the zip's demo under Wine from its folder to the
#    Linux build's very state lines, and says the same --version;
#  - the exe carries its version information, its icon group and its
#    manifest (x86_64-w64-mingw32-objdump -p), the version numbers the
#    project's; the manifest asks for per-monitor DPI awareness and UTF-8 as
#    the process code page; the exe has no symbols left.
# Usage: bash wine_zip_test.sh LINUX_VELMORA SOURCE_DIR (in the host build dir)
set -uo pipefail
source "$2/tests/lib/wine.sh"
wine_setup "$1" "$2" zip

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")
name=velmora-$version-win64
zip=$WIN32_DIR/$name.zip
[[ -f $zip ]] || wine_fail "no $zip after the Win32 build"

expected="$name/
$name/LICENSE.txt
$name/README.txt
$name/Tavrin.bmp
$name/demos/
$name/demos/stage-clear.txt
$name/map1.txt
$name/op.bmp
$name/sound/
$(for source in "$SOURCE_DIR"/data/sound/*.txt; do echo "$name/sound/$(basename "$source" .txt).wav"; done)
$name/velmora.exe
$name/チップセット（ブリンデ）.bmp"
entries=$(python3 -c '
import sys, zipfile
for info in sorted(zipfile.ZipFile(sys.argv[1]).infolist(), key=lambda i: i.filename):
    if not info.filename.isascii() and not info.flag_bits & 0x800:
        sys.exit(info.filename + ": not marked as UTF-8")
    print(info.filename)' "$zip") || wine_fail "$entries"
[[ $entries == "$expected" ]] || wine_fail "the zip holds: $entries"
wine_note "the zip holds the exe, the four data files, the sounds, README.txt, LICENSE.txt and the demo"
for source in "$SOURCE_DIR"/data/sound/*.txt; do
  sound=$(basename "$source" .txt).wav
  python3 -c '
import sys, zipfile
sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))' "$zip" "$name/sound/$sound" |
    cmp -s - "$WIN32_DIR/sound/$sound" || wine_fail "the zip's sound/$sound is not the built one"
done

unpacked=$WORK/unpacked
mkdir -p "$unpacked"
if command -v unzip >/dev/null 2>&1; then
  unzip -q "$zip" -d "$unpacked" || wine_fail "unzip failed"
else
  python3 -m zipfile -e "$zip" "$unpacked" || wine_fail "cannot unpack the zip"
fi
folder=$unpacked/$name
cmp -s "$folder/map1.txt" "$SOURCE_DIR/data/map1.txt" || wine_fail "the zip's map1.txt is not the shipped stage"
grep -q $'\r$' "$folder/README.txt" || wine_fail "README.txt does not have Windows line ends"
# The player's guide, not the developers' README.
tr -d '\r' <"$folder/README.txt" | cmp -s - "$SOURCE_DIR/dist/windows/README.txt" ||
  wine_fail "README.txt is not dist/windows/README.txt"
grep -q 'MIT' "$folder/LICENSE.txt" || wine_fail "LICENSE.txt is not the licence"
cmp -s "$folder/demos/stage-clear.txt" "$SOURCE_DIR/data/demos/stage-clear.txt" || wine_fail "the zip's demo is not the shipped one"

script=$WORK/script.txt
awk '{print} $1 == "tick" {print "state"}' "$folder/demos/stage-clear.txt" >"$script"
cp "$script" "$folder/script.txt"
(cd "$BUILD_DIR" && "$LINUX_VELMORA" --replay "$script" >"$WORK/linux.out") || wine_fail "the Linux replay failed"
(cd "$folder" && timeout 120 wine velmora.exe --replay script.txt >"$WORK/wine.out" 2>"$WORK/wine.err") ||
  wine_fail "the zip's exe failed its replay: $(head -c 300 "$WORK/wine.err")"
cmp -s "$WORK/linux.out" "$WORK/wine.out" || wine_fail "the zip's exe gives other state lines than the Linux build"
[[ ! -s $WORK/wine.err ]] || wine_fail "the zip's exe complained: $(head -c 300 "$WORK/wine.err")"
wine_note "the zip's exe replays $(wc -l <"$WORK/wine.out") state lines as the Linux build does"

out=$(cd "$folder" && wine velmora.exe --version) || wine_fail "--version failed"
[[ $out == "velmora $version" ]] || wine_fail "--version says '$out'"

objdump=$(command -v x86_64-w64-mingw32-objdump || true)
[[ -n $objdump ]] || wine_skip "x86_64-w64-mingw32-objdump is missing: the resources are not checked"
# The resource directory's top level lists the types: 14 the icon group, 16 the version.
types=$("$objdump" -p "$folder/velmora.exe" | sed -n '/The .rsrc Resource Directory section/,$p' |
        sed -n 's/^[0-9a-f]*   Entry: ID: 0x0*\([0-9a-f]*\),.*/\1/p' | tr '\n' ' ')
[[ " $types " == *" e "* && " $types " == *" 10 "* && " $types " == *" 18 "* ]] ||
  wine_fail "resource types '$types' lack the icon group (0xe), the version (0x10) or the manifest (0x18)"
# The manifest's settings, read from the exe itself.
manifest=$(python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
start = data.find(b"<assembly ")
end = data.find(b"</assembly>", start)
sys.stdout.write(data[start:end].decode("utf-8") if start >= 0 and end > start else "")' "$folder/velmora.exe")
[[ -n $manifest ]] || wine_fail "no manifest text in the exe"
grep -q '<dpiAwareness[^>]*>PerMonitorV2' <<<"$manifest" || wine_fail "the manifest does not ask for per-monitor DPI awareness: $manifest"
grep -q '<dpiAware[^>]*>true/pm<' <<<"$manifest" || wine_fail "the manifest lacks the older per-monitor DPI setting"
grep -q '<activeCodePage[^>]*>UTF-8<' <<<"$manifest" || wine_fail "the manifest does not make UTF-8 the process code page"
"$objdump" -t "$folder/velmora.exe" | grep -q '^no symbols' || wine_fail "the exe is not stripped"
[[ -z $("$objdump" -h "$folder/velmora.exe" | grep -F .debug) ]] || wine_fail "the exe carries debug sections"
# The fixed version block: its signature, then the file version as major.minor and patch.build.
IFS=. read -r major minor patch <<<"$version"
fixed=$(python3 -c '
import struct, sys
data = open(sys.argv[1], "rb").read()
at = data.find(struct.pack("<I", 0xFEEF04BD))
ms, ls = struct.unpack("<II", data[at + 8:at + 16])
print(f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}")' "$folder/velmora.exe")
[[ $fixed == "$major.$minor.$patch" ]] || wine_fail "the version resource says $fixed, the project $version"
wine_note "resources: types $types; file version $fixed; manifest with per-monitor DPI and UTF-8; stripped, $(stat -c %s "$folder/velmora.exe") bytes"
echo "PASS"
