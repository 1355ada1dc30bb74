#!/usr/bin/env bash
# The Win32 window under Wine and Xvfb, played with real key presses:
#  - a window of class "QZR" titled "Velmora" appears (found with FindWindowW);
#  - it shows the opening and then, as ticks arrive, the title, each picture
#    pixel for pixel the Linux build's replay frame of that scene;
#  - Space (sent as an X key press) leads to the ready picture, and the
#    arrows, Z, X and C play: the picture changes as the hero walks;
#  - closing the window (WM_CLOSE) ends the process with exit code 0;
#  - the session's --record script, replayed by the Linux build, holds those
#    keys, ends in play with the hero moved, and draws the window's last
#    picture exactly.
# Usage: bash wine_window_test.sh LINUX_VELMORA SOURCE_DIR (in the host build dir)
set -uo pipefail
source "$2/tests/lib/wine.sh"
wine_setup "$1" "$2" window needs-x

ref=$WORK/ref
run=$WORK/run
wine_game_files "$ref"
wine_game_files "$run"

# The pictures a window must show before any key, drawn by the Linux build.
cat >"$ref/refs.txt" <<'EOF'
frame opening1.bmp
tick 50
frame opening2.bmp
tick 20
tick 1
frame title_prompt.bmp
tick 33
frame title_plain.bmp
down SPACE
tick 1
frame ready.bmp
EOF
(cd "$ref" && "$LINUX_VELMORA" --replay refs.txt) || wine_fail "the Linux build could not draw the reference frames"

# The watcher waits for the window and saves every new steady picture; it
# starts first so that the opening, 70 ticks long, cannot slip past.
mkdir -p "$WORK/watch"
(cd "$run" && wine "$WINTOOL_EXE" watch "$WORK/watch" 5000 >"$WORK/watch.out" 2>&1) &
watcher=$!
WINE_PIDS+=("$watcher")
cd "$run"
wine_background "$VELMORA_EXE" --record session.txt >"$WORK/velmora.out" 2>"$WORK/velmora.err"
game=${WINE_PIDS[-1]}

found=$(wine "$WINTOOL_EXE" find 20000) || wine_fail "no window of class QZR titled Velmora: $(cat "$WORK/velmora.err")"
wine_note "window: $found"
[[ $found == *"class=QZR title=Velmora "* ]] || wine_fail "the window is not class QZR titled Velmora: $found"
[[ $found == *"overlapped=1 visible=1"* ]] || wine_fail "the window is not a visible overlapped window: $found"
# The outer size is 648x513; the client area is what is left inside the frame.
[[ $found == *"window=648x513"* ]] || wine_fail "the outer size is not 648x513: $found"

wait "$watcher" || wine_fail "the watcher failed: $(cat "$WORK/watch.out")"

# Every picture from the first known one on must be a known one; before it
# only the moments before the first paint may show something else.
names=()
known_seen=0
for shot in "$WORK"/watch/*.bmp; do
  name=
  for want in opening1 opening2 title_prompt title_plain; do
    if cmp -s "$shot" "$ref/$want.bmp"; then name=$want; break; fi
  done
  if [[ -z $name ]]; then
    (( known_seen == 0 )) || wine_fail "the window showed a picture no scene draws: $shot"
    name=unknown
  else
    known_seen=1
  fi
  names+=("$name")
done
wine_note "pictures seen: ${names[*]}"
[[ " ${names[*]} " == *" opening"[12]" "* ]] || wine_fail "the opening was not shown (seen: ${names[*]})"
[[ " ${names[*]} " == *" title_"* ]] || wine_fail "no title after the opening: the ticks do not arrive (seen: ${names[*]})"
first=0
while [[ ${names[first]} == unknown ]]; do first=$((first + 1)); done
[[ ${names[first]} == opening* ]] || wine_fail "the first picture was not the opening (seen: ${names[*]})"

# Keys go in through the X server, as a player's would.
wine_focus
# The ready picture lasts 70 ticks.
wine_press_to_see space "$ref/ready.bmp" "Space on the title did not lead to the ready picture"
wine "$WINTOOL_EXE" leave 10000 "$ref/ready.bmp" >/dev/null || wine_fail "the ready picture never gave way to play"
wine "$WINTOOL_EXE" shot "$WORK/play0.bmp" || wine_fail "cannot read the window"
wine_hold Right 0.4
wine "$WINTOOL_EXE" shot "$WORK/play1.bmp" || wine_fail "cannot read the window"
cmp -s "$WORK/play0.bmp" "$WORK/play1.bmp" && wine_fail "the picture did not change while the hero walked right"
wine_hold Up 0.3
wine_press z
sleep 0.3
wine_press x
sleep 0.4
wine_press c
sleep 0.3
wine_hold Left 0.3
sleep 1.5  # the bomb's fuse runs out
wine "$WINTOOL_EXE" shotclose "$WORK/last.bmp" || wine_fail "cannot read and close the window"

wine_wait_pid "$game" 30
[[ $WINE_STATUS -eq 0 ]] || wine_fail "closing the window ended the process with exit code $WINE_STATUS, not 0: $(cat "$WORK/velmora.err")"
wine "$WINTOOL_EXE" find 0 >/dev/null 2>&1 && wine_fail "the window is still there after the process ended"
[[ ! -s $WORK/velmora.out ]] || wine_fail "the window wrote to standard output: $(head -c 200 "$WORK/velmora.out")"
# All three sheets loaded, the one with the Japanese name too.
[[ ! -s $WORK/velmora.err ]] || wine_fail "the window complained: $(head -c 300 "$WORK/velmora.err")"
wine_note "closed: exit code 0, nothing on standard output or error"

# The recording, replayed on Linux: the keys reached the game through the
# window's messages, and the last picture is one the Linux build draws.
session=$run/session.txt
for line in 'down SPACE' 'down RIGHT' 'up RIGHT' 'down UP' 'down Z' 'down X' 'down C' 'down LEFT'; do
  grep -qx "$line" "$session" || wine_fail "the recording lacks '$line'"
done
grep -q '^tick [0-9]' "$session" || wine_fail "the recording has no ticks"

# The same script with a frame after each of its last paints.
wine_framed_tail 100 "$session" "$ref/session-frames.txt"
(cd "$ref" && "$LINUX_VELMORA" --replay session-frames.txt >"$WORK/session.state") ||
  wine_fail "the Linux build cannot replay the recording"
state=$(tail -1 "$WORK/session.state")
[[ $state == '{"scene":1,'* ]] || wine_fail "the recorded session did not end in play: ${state:0:80}"
hero=$(grep -o '"player":{[^}]*' <<<"$state")
hx=$(grep -o '"x":-\?[0-9]*' <<<"$hero" | head -1 | cut -d: -f2)
hy=$(grep -o '"y":-\?[0-9]*' <<<"$hero" | head -1 | cut -d: -f2)
[[ $hx != 320 || $hy != 160 ]] || wine_fail "the hero never left its starting place (x $hx, y $hy)"
wine_note "replayed on Linux: play, hero at ($hx, $hy)"
wine_tail_frame_of "$WORK/last.bmp" "$ref"
wine_note "the last picture is $(basename "$WINE_MATCHED") of the replayed recording"
rm -f "$ref"/tail-*.bmp
echo "PASS"
