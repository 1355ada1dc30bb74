#!/usr/bin/env bash
# velmora.exe finds its data wherever it is started from, and says so in a
# window when there is none, under Wine and Xvfb:
#  - started from another folder (a shortcut without "Start in", a prompt
#    elsewhere), the window plays from the data beside the exe: the title
#    picture is the Linux build's, pixel for pixel, and nothing is said;
#  - --replay of a script in that other folder gives the Linux build's state
#    lines and writes its frame there;
#  - a sheet smaller than the game draws from is said once, and the state
#    lines stay the Linux build's;
#  - an exe with no stage anywhere shows a message box (found by its title
#    through the X server) that names map1.txt, the folder it was started in
#    and the exe's own folder; once closed, the exit code is 1 with the
#    game's 20 bytes on standard output, and no game window ever showed;
#  - a stage gone during play ends the window the same way, its recording
#    whole up to the tick that failed.
# Usage: bash wine_data_test.sh LINUX_VELMORA SOURCE_DIR (in the host build dir)
set -uo pipefail
source "$2/tests/lib/wine.sh"
wine_setup "$1" "$2" data needs-x

game=$WORK/game      # the unpacked zip: the exe and its data
elsewhere=$WORK/elsewhere
ref=$WORK/ref
wine_game_files "$game"
cp "$VELMORA_EXE" "$game/velmora.exe"
wine_game_files "$ref"
mkdir -p "$elsewhere"

# --replay from the other folder: the script and its frame stay there.
printf 'tick 75\ndown SPACE\ntick 3\nstate\nframe ready.bmp\ntick 70\nstate\n' >"$elsewhere/play.txt"
cp "$elsewhere/play.txt" "$ref/play.txt"
(cd "$ref" && "$LINUX_VELMORA" --replay play.txt >"$WORK/linux.out") || wine_fail "the Linux build cannot replay"
(cd "$elsewhere" && timeout 60 wine "$game/velmora.exe" --replay play.txt >"$WORK/wine.out" 2>"$WORK/wine.err")
status=$?
[[ $status -eq 0 ]] || wine_fail "--replay from another folder: exit code $status ($(head -c 300 "$WORK/wine.err"))"
cmp -s "$WORK/wine.out" "$WORK/linux.out" || wine_fail "--replay from another folder gives other state lines than Linux"
[[ ! -s $WORK/wine.err ]] || wine_fail "--replay from another folder complained: $(head -c 300 "$WORK/wine.err")"
cmp -s "$elsewhere/ready.bmp" "$ref/ready.bmp" || wine_fail "the frame written from another folder is not the Linux build's"
wine_note "--replay from another folder: the Linux state lines, the frame beside the script"

# A sheet smaller than the game draws from: said once on standard error, as
# the Linux build says it, and the replay gives the same state lines.
source "$SOURCE_DIR/tests/lib/crosscheck.sh"
small=$WORK/small
wine_game_files "$small"
crosscheck_crop_bmp "$ref/Tavrin.bmp" "$small/Tavrin.bmp" 48 || wine_fail "cannot make a small hero sheet"
cp "$elsewhere/play.txt" "$small/play.txt"
(cd "$small" && timeout 60 wine "$VELMORA_EXE" --replay play.txt >"$WORK/small.out" 2>"$WORK/small.err")
status=$?
[[ $status -eq 0 ]] || wine_fail "--replay with a small sheet: exit code $status ($(head -c 300 "$WORK/small.err"))"
cmp -s "$WORK/small.out" "$WORK/linux.out" || wine_fail "a small sheet changes the state lines under Wine"
said="velmora: sheet Tavrin.bmp is 384 x 48 pixels, smaller than the 384 x 480 the game draws from; what lies outside it is not drawn"
[[ $(cat "$WORK/small.err") == "$said" ]] || wine_fail "a small sheet under Wine: said '$(head -c 300 "$WORK/small.err")'"
# Given with --data, the sheet is named in its folder, as on Linux.
(cd "$WORK" && timeout 60 wine "$VELMORA_EXE" --data small --replay small/play.txt >/dev/null 2>"$WORK/small-data.err")
[[ $(cat "$WORK/small-data.err") == "velmora: sheet small/Tavrin.bmp is 384 x 48 pixels, "* ]] ||
  wine_fail "a small sheet in a --data folder under Wine: said '$(head -c 300 "$WORK/small-data.err")'"
wine_note "a small sheet: said once, in its folder with --data; the Linux state lines"

# The window from the other folder.
printf 'tick 71\nframe title.bmp\n' >"$ref/title.txt"
(cd "$ref" && "$LINUX_VELMORA" --replay title.txt) || wine_fail "the Linux build cannot draw the title"
cd "$elsewhere" || wine_fail "no $elsewhere"
wine_background "$game/velmora.exe" >"$WORK/window.out" 2>"$WORK/window.err"
window=${WINE_PIDS[-1]}
wine "$WINTOOL_EXE" find 20000 >/dev/null || wine_fail "no window when started from another folder: $(head -c 300 "$WORK/window.err")"
wine "$WINTOOL_EXE" wait 15000 "$ref/title.bmp" >/dev/null ||
  wine_fail "the window started from another folder never showed the title: $(head -c 300 "$WORK/window.err")"
wine "$WINTOOL_EXE" close || wine_fail "cannot close the window"
wine_wait_pid "$window" 30
[[ $WINE_STATUS -eq 0 ]] || wine_fail "the window ended with exit code $WINE_STATUS"
[[ ! -s $WORK/window.err ]] || wine_fail "the window complained: $(head -c 300 "$WORK/window.err")"
wine_note "the window started from another folder plays the exe's own data"

# No stage anywhere: an exe alone in its folder, started from an empty one.
bare=$WORK/bare
mkdir -p "$bare" "$WORK/empty"
cp "$VELMORA_EXE" "$bare/velmora.exe"
cd "$WORK/empty" || wine_fail "no $WORK/empty"
title="Velmora cannot read its stage"
wine_background "$bare/velmora.exe" >"$WORK/box.out" 2>"$WORK/box.err"
boxed=${WINE_PIDS[-1]}
found=
for _ in $(seq 200); do
  found=$(xdotool search --name "^$title\$" 2>/dev/null | head -1)
  [[ -n $found ]] && break
  sleep 0.1
done
[[ -n $found ]] || wine_fail "no X window titled '$title' appeared: $(head -c 300 "$WORK/box.err")"
wine "$WINTOOL_EXE" find 0 >/dev/null 2>&1 && wine_fail "the game window showed though the stage is missing"
text=$(wine "$WINTOOL_EXE" dialog "$title" 5000) || wine_fail "cannot read the message box"
wine_note "the message box says: $(tr '\n' '|' <<<"$text")"
grep -q 'map1\.txt' <<<"$text" || wine_fail "the box does not name map1.txt"
# Wine names the Unix folders through its drive Z:.
unix_to_wine() { printf 'Z:%s' "${1//\//\\}"; }
grep -qiF "$(unix_to_wine "$WORK/empty")" <<<"$text" || wine_fail "the box does not name the folder it was started in"
grep -qiF "$(unix_to_wine "$bare")" <<<"$text" || wine_fail "the box does not name the exe's folder"
wine_wait_pid "$boxed" 30
[[ $WINE_STATUS -eq 1 ]] || wine_fail "with no stage the exit code is $WINE_STATUS, not 1"
t_stage_message "$WORK/stage_message"
cmp -s "$WORK/box.out" "$WORK/stage_message" || wine_fail "standard output is not the game's 20 bytes: $(od -An -tx1 "$WORK/box.out" | head -2)"
grep -q 'map1.txt' "$WORK/box.err" || wine_fail "standard error does not name the file"
wine_note "no stage: a message box, then exit code 1 and the 20 bytes"

# The stage gone during play: the first play frame reads it again and fails.
# The box comes, and once it is closed the same 20 bytes and exit code 1;
# the recording is whole up to the tick that failed, and replays to the
# play scene before its first frame.
inplay=$WORK/inplay
wine_game_files "$inplay"
cd "$inplay" || wine_fail "no $inplay"
wine_background "$VELMORA_EXE" --record session.txt >"$WORK/inplay.out" 2>"$WORK/inplay.err"
played=${WINE_PIDS[-1]}
wine "$WINTOOL_EXE" find 20000 >/dev/null || wine_fail "no window to play in: $(head -c 300 "$WORK/inplay.err")"
wine "$WINTOOL_EXE" wait 15000 "$ref/title.bmp" >/dev/null || wine_fail "the window to play in never showed the title"
rm "$inplay/map1.txt"
xwin=$(xdotool search --name '^Velmora$' | head -1)
[[ -n $xwin ]] || wine_fail "no X window named Velmora"
xdotool windowfocus --sync "$xwin" || wine_fail "cannot focus the window"
xdotool key --clearmodifiers space || wine_fail "cannot press Space"
text=$(wine "$WINTOOL_EXE" dialog "$title" 15000) ||
  wine_fail "no message box when the stage went during play: $(head -c 300 "$WORK/inplay.err")"
grep -q 'map1\.txt' <<<"$text" || wine_fail "the box of a stage gone during play does not name map1.txt"
wine_wait_pid "$played" 30
[[ $WINE_STATUS -eq 1 ]] || wine_fail "a stage gone during play: exit code $WINE_STATUS, not 1"
cmp -s "$WORK/inplay.out" "$WORK/stage_message" || wine_fail "a stage gone during play: standard output is not the game's 20 bytes"
grep -q 'cannot open the stage file "map1.txt"' "$WORK/inplay.err" ||
  wine_fail "a stage gone during play: standard error does not name the file: $(head -c 300 "$WORK/inplay.err")"
cp "$ref/map1.txt" "$inplay/map1.txt"
printf 'expect scene 1\nexpect mapLoaded 0\n' >>"$inplay/session.txt"
(cd "$inplay" && "$LINUX_VELMORA" --replay session.txt >/dev/null 2>"$WORK/inplay.replay.err") ||
  wine_fail "the recording of a stage gone during play does not end before the first play frame: $(cat "$WORK/inplay.replay.err")"
wine_note "the stage gone during play: the box, exit code 1 and the 20 bytes, the recording whole up to it"
echo "PASS"
