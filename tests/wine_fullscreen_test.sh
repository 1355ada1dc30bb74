#!/usr/bin/env bash
# The Win32 window's sizes under Wine, on a 1920x1080 Xvfb screen:
#  - Alt+Enter makes the window cover the screen, and the picture is the
#    game's frame at the largest whole scale (2) centred on black, pixel for
#    pixel the Linux build's frame magnified; Alt+Enter again gives back the
#    window's place and its 648x513; F11 does the same;
#  - --scale 2 makes a window of 1288x993 (648x513 with 640x480 more of
#    picture), the frame doubled in its corner on white; --scale auto the
#    largest that fits the screen (2 here); --fullscreen starts covering it;
#  - the session played with all of it replays on Linux to its last state.
# Usage: bash wine_fullscreen_test.sh LINUX_VELMORA SOURCE_DIR (in the host build dir)
set -uo pipefail
source "$2/tests/lib/wine.sh"
wine_setup "$1" "$2" fullscreen
t_need Xvfb xdotool
t_start_xvfb 1920x1080x24 "$WORK/xvfb.log"
wine_note "Xvfb on $DISPLAY at 1920x1080"

ref=$WORK/ref
run=$WORK/run
wine_game_files "$ref"
wine_game_files "$run"
printf 'frame open1.bmp\ntick 50\nframe open2.bmp\ntick 21\nframe prompt.bmp\ntick 33\nframe plain.bmp\n' >"$ref/title.txt"
(cd "$ref" && "$LINUX_VELMORA" --replay title.txt) || wine_fail "the Linux build cannot draw the title"
refs=("$ref/prompt.bmp" "$ref/plain.bmp")

rect() { wine "$WINTOOL_EXE" rect | tr -d '\r' || wine_fail "cannot read the window's place"; }
# shows_frame SCALE X Y BORDER: a steady whole picture is a title frame so placed.
shows_frame() {
  local tries want
  for tries in 1 2 3 4 5 6; do
    wine "$WINTOOL_EXE" whole "$WORK/whole.bmp" || wine_fail "cannot read the window"
    for want in "${refs[@]}"; do
      python3 "$SOURCE_DIR/tests/lib/placed_frame.py" "$WORK/whole.bmp" "$want" "$@" >"$WORK/placed.out" 2>&1 && return 0
    done
    sleep 0.2  # caught between two paints: look again
  done
  wine_fail "the picture is not the frame at scale $1 at ($2, $3) on $4: $(cat "$WORK/placed.out")"
}

cd "$run" || wine_fail "no $run"
wine_start_window "$WORK/velmora.out" "$WORK/velmora.err" --record session.txt
game=${WINE_PIDS[-1]}
wine_see_title "${refs[@]}"
before=$(rect)
[[ $before == *" 648 513" ]] || wine_fail "the window is $before, not 648x513"
wine_press Right
wine_press alt+Return
sleep 0.5
[[ $(rect) == "0 0 1920 1080" ]] || wine_fail "after Alt+Enter the window is $(rect), not the screen"
shows_frame 2 320 60 black
wine_note "Alt+Enter: the screen covered, the frame doubled and centred on black"
wine_press alt+Return
sleep 0.5
[[ $(rect) == "$before" ]] || wine_fail "back from fullscreen the window is $(rect), not $before"
wine_press F11
sleep 0.5
[[ $(rect) == "0 0 1920 1080" ]] || wine_fail "after F11 the window is $(rect), not the screen"
wine_press F11
sleep 0.5
[[ $(rect) == "$before" ]] || wine_fail "back from F11 the window is $(rect), not $before"
shows_frame 1 0 0 white
wine_note "back: the window's place and size again ($before), the frame in its corner on white"
wine_press Up
sleep 0.2
wine "$WINTOOL_EXE" close || wine_fail "cannot close the window"
wine_wait_pid "$game" 30
[[ $WINE_STATUS -eq 0 ]] || wine_fail "closing gave exit code $WINE_STATUS: $(head -c 300 "$WORK/velmora.err")"
for line in 'down RIGHT' 'down UP'; do grep -qx "$line" session.txt || wine_fail "the recording lacks '$line'"; done
grep -E '^(down|up) (RETURN|122)$' session.txt && wine_fail "the fullscreen keys reached the recording"
"$LINUX_VELMORA" --replay session.txt >/dev/null 2>"$WORK/replay.err" ||
  wine_fail "the recording does not replay on Linux: $(head -c 300 "$WORK/replay.err")"
wine_note "the session replays on Linux, with no trace of the fullscreen keys"

for scale in 2 auto; do
  wine_background "$VELMORA_EXE" --scale $scale >"$WORK/scale.out" 2>"$WORK/scale.err"
  game=${WINE_PIDS[-1]}
  found=$(wine "$WINTOOL_EXE" find 20000) || wine_fail "--scale $scale: no window: $(head -c 300 "$WORK/scale.err")"
  [[ $found == *"window=1288x993"* ]] || wine_fail "--scale $scale: $found, not 1288x993"
  wine "$WINTOOL_EXE" wait 15000 "$ref/open1.bmp" "$ref/open2.bmp" "${refs[@]}" >/dev/null 2>&1 || true
  refs=("$ref/open1.bmp" "$ref/open2.bmp" "$ref/prompt.bmp" "$ref/plain.bmp")
  shows_frame 2 0 0 any
  wine "$WINTOOL_EXE" close || wine_fail "cannot close the window"
  wine_wait_pid "$game" 30
  wine_note "--scale $scale: a window of 1288x993, the frame doubled"
done

wine_background "$VELMORA_EXE" --fullscreen >"$WORK/full.out" 2>"$WORK/full.err"
game=${WINE_PIDS[-1]}
wine "$WINTOOL_EXE" find 20000 >/dev/null || wine_fail "--fullscreen: no window: $(head -c 300 "$WORK/full.err")"
[[ $(rect) == "0 0 1920 1080" ]] || wine_fail "--fullscreen: the window is $(rect), not the screen"
shows_frame 2 320 60 black
wine "$WINTOOL_EXE" close || wine_fail "cannot close the window"
wine_wait_pid "$game" 30
[[ $WINE_STATUS -eq 0 ]] || wine_fail "--fullscreen: exit code $WINE_STATUS"
wine_note "--fullscreen: the screen covered from the start"
echo "PASS"
