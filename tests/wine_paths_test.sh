#!/usr/bin/env bash
# velmora.exe opens the paths it is given as they are named, characters
# outside the ANSI code page included: the script of --replay, the frames its
# `frame` lines write and the file of --record, all in a folder named
# Ünïcødé, with Japanese file names.
#  - --replay Ünïcødé/レコード.txt runs, writes Ünïcødé/フレーム.bmp beside the
#    script, and both the frame and the state line are the Linux build's;
#  - a missing script of such a name is reported by that name;
#  - the window's --record Ünïcødé/録画.txt writes a script the Linux build
#    replays, and no other file appears.
# Usage: bash wine_paths_test.sh LINUX_VELMORA SOURCE_DIR (in the host build dir)
set -uo pipefail
source "$2/tests/lib/wine.sh"
wine_setup "$1" "$2" paths needs-x

folder=Ünïcødé
linux=$WORK/linux
win=$WORK/win
for dir in "$linux" "$win"; do
  wine_game_files "$dir"
  mkdir -p "$dir/$folder"
  printf 'tick 75\ndown SPACE\ntick 3\nframe %s/フレーム.bmp\nstate\n' "$folder" >"$dir/$folder/レコード.txt"
done

(cd "$linux" && "$LINUX_VELMORA" --replay "$folder/レコード.txt" >"$WORK/l.out" 2>"$WORK/l.err") ||
  wine_fail "the Linux build could not run the script: $(head -c 300 "$WORK/l.err")"
(cd "$win" && timeout 60 wine "$VELMORA_EXE" --replay "$folder/レコード.txt" >"$WORK/w.out" 2>"$WORK/w.err")
status=$?
[[ $status -eq 0 ]] || wine_fail "--replay $folder/レコード.txt: exit code $status ($(head -c 300 "$WORK/w.err"))"
[[ -f $win/$folder/フレーム.bmp ]] ||
  wine_fail "no frame $folder/フレーム.bmp; the folders hold: $(cd "$win" && find . -newer "$win/map1.txt" | tr '\n' ' ')"
cmp -s "$win/$folder/フレーム.bmp" "$linux/$folder/フレーム.bmp" || wine_fail "the frame differs from the Linux build's"
cmp -s "$WORK/w.out" "$WORK/l.out" || wine_fail "the state line differs from the Linux build's"
[[ $(ls "$win/$folder" | wc -l) -eq 2 ]] || wine_fail "other files appeared: $(ls "$win/$folder" | tr '\n' ' ')"
wine_note "--replay $folder/レコード.txt wrote $folder/フレーム.bmp, as the Linux build does"

(cd "$win" && timeout 60 wine "$VELMORA_EXE" --replay "$folder/ないです.txt" >/dev/null 2>"$WORK/w.err")
status=$?
[[ $status -eq 2 ]] || wine_fail "a missing script: exit code $status, not 2"
grep -q "$folder/ないです.txt" "$WORK/w.err" || wine_fail "a missing script is not named in the message: $(head -c 300 "$WORK/w.err")"
wine_note "a missing script is reported by its name"

cd "$win" || wine_fail "no folder $win"
wine_background "$VELMORA_EXE" --record "$folder/録画.txt" >"$WORK/record.out" 2>"$WORK/record.err"
game=${WINE_PIDS[-1]}
wine "$WINTOOL_EXE" find 20000 >/dev/null || wine_fail "no window for --record: $(head -c 300 "$WORK/record.err")"
for _ in $(seq 200); do
  grep -q '^tick ' "$folder/録画.txt" 2>/dev/null && break
  sleep 0.1
done
wine "$WINTOOL_EXE" close || wine_fail "cannot close the window"
wine_wait_pid "$game" 30
[[ $WINE_STATUS -eq 0 ]] || wine_fail "--record: exit code $WINE_STATUS ($(head -c 300 "$WORK/record.err"))"
[[ -f $folder/録画.txt ]] || wine_fail "no recording $folder/録画.txt; the folder holds: $(ls "$folder" | tr '\n' ' ')"
grep -q '^tick ' "$folder/録画.txt" || wine_fail "the recording holds no tick: $(head -c 300 "$folder/録画.txt")"
[[ $(ls "$folder" | wc -l) -eq 3 ]] || wine_fail "other files appeared: $(ls "$folder" | tr '\n' ' ')"
"$LINUX_VELMORA" --replay "$folder/録画.txt" >/dev/null 2>"$WORK/l.err" ||
  wine_fail "the recording does not replay: $(head -c 300 "$WORK/l.err")"
wine_note "--record $folder/録画.txt wrote a script that replays"
echo "PASS"
