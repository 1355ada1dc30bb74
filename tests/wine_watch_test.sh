#!/usr/bin/env bash
# velmora.exe's --watch and --timedemo --window under Wine, in a real window
# on Xvfb, held to the Linux build:
#  - a script with state and expect lines watched to its end shows " — end"
#    in its title and stays until Escape, with exit code 0 and --replay's
#    standard output byte for byte;
#  - a failed expect is shown in the title, said on standard error exactly
#    as --replay says it, and Escape then ends with --replay's exit code;
#  - its frame lines write nothing, said once;
#  - Space pauses the demo (the title's tick holds still, " — paused"), the
#    window then shows exactly the replay's frame at that tick, and each '.'
#    steps one tick and its frame; Right held runs it to its end in under
#    a quarter of its time, and the closed window then ends with exit code 0;
#  - --scale 2 makes play's window of 1288x993, --fullscreen covers the
#    screen with the frame doubled and centred on black;
#  - --timedemo FILE --window prints --replay's state lines and the rate
#    line and ends by itself with exit code 0; closing its window stops it
#    with exit code 1, said;
#  - with no stage the box the play window shows appears, then exit code 1
#    with the game's 20 bytes as on Linux; a script that does not read is
#    still said first (exit code 2, no box).
# Usage: bash wine_watch_test.sh LINUX_VELMORA SOURCE_DIR (in the host build dir)
set -uo pipefail
source "$2/tests/lib/wine.sh"
wine_setup "$1" "$2" watch
t_need Xvfb xdotool
t_start_xvfb 1920x1080x24 "$WORK/xvfb.log"
wine_note "Xvfb on $DISPLAY at 1920x1080"

run=$WORK/run
wine_game_files "$run"
cp "$SOURCE_DIR/data/demos/stage-clear.txt" "$run/demo.txt"
cd "$run" || wine_fail "no $run"

press() { xdotool key --clearmodifiers "$@" || wine_fail "xdotool key $* failed"; }
# The X window of the watch, by its title.
xwindow() { xdotool search --name '^Velmora — ' 2>/dev/null | head -1; }
title() {
  local xwin
  xwin=$(xwindow)
  [[ -n $xwin ]] && xdotool getwindowname "$xwin" 2>/dev/null
}
shown_tick() { title | sed -nE 's|.* ([0-9]+) / [0-9]+.*|\1|p'; }
# wait_title PATTERN SECONDS
wait_title() {
  local tenths=$(($2 * 10))
  while ! title | grep -qE "$1"; do
    ((tenths-- > 0)) || wine_fail "the title never matched /$1/; it is '$(title)'"
    sleep 0.1
  done
}
# start NAME ARGS...: velmora.exe in the background, its output in $WORK/NAME.out and .err.
start() {
  local name=$1
  shift
  wine_background "$VELMORA_EXE" "$@" >"$WORK/$name.out" 2>"$WORK/$name.err"
  game=${WINE_PIDS[-1]}
  wine "$WINTOOL_EXE" find 20000 >"$WORK/find.out" || wine_fail "$name: no window: $(head -c 300 "$WORK/$name.err")"
  local xwin
  for _ in $(seq 50); do
    xwin=$(xwindow)
    [[ -n $xwin ]] && break
    sleep 0.1
  done
  [[ -n $xwin ]] || wine_fail "$name: no X window titled 'Velmora — ...'"
  xdotool windowfocus --sync "$xwin" || wine_fail "$name: cannot focus the window"
}
# escape_and_wait: Escape ends the watch; its exit code in WINE_STATUS.
escape_and_wait() {
  press Escape
  wine_wait_pid "$game" 30
}
replay_linux() {  # replay_linux SCRIPT: output in $WORK/l.out, l.err; code in LINUX_STATUS
  "$LINUX_VELMORA" --replay "$1" >"$WORK/l.out" 2>"$WORK/l.err"
  LINUX_STATUS=$?
}
# frame_at TICK: the Linux replay's frame after the demo's first TICK ticks,
# as at-TICK.bmp in the working folder.
frame_at() {
  awk -v n="$1" '
    ($1 == "tick" || $1 == "timer") {
      c = NF >= 2 ? $2 + 0 : 1
      if (done + c >= n) { if (n > done) print $1 " " n - done; exit }
      done += c
    }
    { print }' demo.txt >"$WORK/to-tick.txt"
  printf 'frame at-%s.bmp\n' "$1" >>"$WORK/to-tick.txt"
  "$LINUX_VELMORA" --replay "$WORK/to-tick.txt" >/dev/null 2>"$WORK/frame.err" ||
    wine_fail "the replay to tick $1 failed: $(head -c 300 "$WORK/frame.err")"
}
# shows_tick NAME TICK: the window shows exactly the replay's frame at TICK.
shows_tick() {
  frame_at "$2"
  wine "$WINTOOL_EXE" shot "$WORK/$1.bmp" || wine_fail "$1: cannot read the window"
  cmp -s "$WORK/$1.bmp" "at-$2.bmp" || wine_fail "$1: at tick $2 the window is not the replay's frame"
}

# --- state and expect lines, watched to the end ---------------------------
# Its frame line writes nothing (said once): watching is looking.
printf 'tick 30\nstate\nexpect scene 5\nframe skipped.bmp\ntick 50\nstate\nexpect scene 0\ndown SPACE\ntick 20\nup SPACE\nstate\n' >checked.txt
start checked --watch checked.txt
wait_title ' 100 / 100 — end$' 20
sleep 0.3
kill -0 "$game" 2>/dev/null || wine_fail "the window did not stay open at the end"
escape_and_wait
[[ $WINE_STATUS -eq 0 ]] || wine_fail "the checked script watched to its end gave exit code $WINE_STATUS"
[[ -e skipped.bmp ]] && wine_fail "the watch wrote a frame"
[[ $(grep -v '^velmora stats:' "$WORK/checked.err") == "velmora: watching writes no frames; the script's frame lines are skipped" ]] ||
  wine_fail "the watch said: $(cat "$WORK/checked.err")"
replay_linux checked.txt
[[ $LINUX_STATUS -eq 0 ]] || wine_fail "the checked script fails on Linux: $(head -c 300 "$WORK/l.err")"
cmp -s "$WORK/checked.out" "$WORK/l.out" || wine_fail "the watch's standard output differs from --replay's"
[[ -s $WORK/checked.out ]] || wine_fail "the watch printed no state line"
wine_note "watched to its end: --replay's state lines, no frame written, exit code 0"

# --- a failed expect --------------------------------------------------------
printf 'tick 30\nexpect scene 5\ntick 40\nexpect scene 5\ntick 50\n' >failing.txt
replay_linux failing.txt
[[ $LINUX_STATUS -ne 0 ]] || wine_fail "--replay ran the failing script to its end"
start failing --watch failing.txt
wait_title ' 70 / 120 — line 4: expect scene 5 failed: the state holds 0$' 20
escape_and_wait
[[ $WINE_STATUS -eq $LINUX_STATUS ]] || wine_fail "the failed watch ended with $WINE_STATUS, --replay with $LINUX_STATUS"
cmp -s "$WORK/failing.err" "$WORK/l.err" ||
  wine_fail "the watch said '$(cat "$WORK/failing.err")', --replay '$(cat "$WORK/l.err")'"
cmp -s "$WORK/failing.out" "$WORK/l.out" || wine_fail "the failed watch's standard output differs from --replay's"
wine_note "a failed expect: in the title, --replay's message and exit code $WINE_STATUS"

# --- pause and step -----------------------------------------------------------
start pause --watch demo.txt
_past() { [[ $(shown_tick) -ge 150 ]]; }
for _ in $(seq 200); do _past && break; sleep 0.1; done
_past || wine_fail "the demo did not reach tick 150; the title is '$(title)'"
press space
wait_title ' paused$' 10
tick=$(shown_tick)
sleep 0.5
[[ $(shown_tick) == "$tick" ]] || wine_fail "paused at $tick, the demo went on to $(shown_tick)"
shows_tick paused "$tick"
press period period period
wait_title " $((tick + 3)) / [0-9]+ — paused\$" 10
shows_tick stepped $((tick + 3))
press space
wait_title " / [0-9]+\$" 10
escape_and_wait
[[ $WINE_STATUS -eq 0 ]] || wine_fail "Escape midway through the demo gave exit code $WINE_STATUS"
wine_note "paused at tick $tick and stepped three ticks: the replay's frames; Escape, exit code 0"

# --- fast forward, and the window closed ----------------------------------------
start fast --watch demo.txt
started=$(date +%s.%N)
xdotool keydown Right || wine_fail "xdotool keydown failed"
total=$(awk '($1 == "tick" || $1 == "timer") {n += NF >= 2 ? $2 : 1} END {print n}' demo.txt)
wait_title " $total / $total — end\$" 60
ended=$(date +%s.%N)
xdotool keyup Right
awk -v s="$started" -v e="$ended" -v n="$total" 'BEGIN { exit !(e - s < n * 0.017 / 4) }' ||
  wine_fail "with Right held the demo of $total ticks took $(awk -v s="$started" -v e="$ended" 'BEGIN {print e - s}') s"
wine "$WINTOOL_EXE" close || wine_fail "cannot close the window"
wine_wait_pid "$game" 30
[[ $WINE_STATUS -eq 0 ]] || wine_fail "the demo watched to its end and closed gave exit code $WINE_STATUS"
wine_note "Right held: the demo's $total ticks in under a quarter of their time; closed, exit code 0"

# --- the window options -------------------------------------------------------
start scale --watch demo.txt --scale 2
grep -q ' window=1288x993 ' "$WORK/find.out" || wine_fail "--scale 2 gave: $(cat "$WORK/find.out")"
# The fullscreen keys are the ones play keeps, Alt+Enter among them.
windowed=$(wine "$WINTOOL_EXE" rect | tr -d '\r')
press alt+Return
sleep 0.5
[[ $(wine "$WINTOOL_EXE" rect | tr -d '\r') == "0 0 1920 1080" ]] || wine_fail "Alt+Enter in the watch left the window at $(wine "$WINTOOL_EXE" rect)"
press F11
sleep 0.5
[[ $(wine "$WINTOOL_EXE" rect | tr -d '\r') == "$windowed" ]] || wine_fail "F11 in the watch gave $(wine "$WINTOOL_EXE" rect), not $windowed"
escape_and_wait
start fullscreen --watch demo.txt --fullscreen
[[ $(wine "$WINTOOL_EXE" rect | tr -d '\r') == "0 0 1920 1080" ]] || wine_fail "--fullscreen gave a window at $(wine "$WINTOOL_EXE" rect)"
press space
wait_title ' paused$' 10
tick=$(shown_tick)
frame_at "$tick"
wine "$WINTOOL_EXE" whole "$WORK/whole.bmp" || wine_fail "cannot read the window"
python3 "$SOURCE_DIR/tests/lib/placed_frame.py" "$WORK/whole.bmp" "at-$tick.bmp" 2 320 60 black >"$WORK/placed.out" 2>&1 ||
  wine_fail "fullscreen: the picture is not the frame doubled on black: $(cat "$WORK/placed.out")"
escape_and_wait
wine_note "--scale 2: a window of 1288x993, Alt+Enter and F11 to the screen and back; --fullscreen: the screen, the frame doubled on black"

# --- the timed run in a window ------------------------------------------------
{ awk '{print} $1 == "tick" {print "state"}' demo.txt; printf 'tick 3000\nstate\n'; } >timed.txt
replay_linux timed.txt
[[ $LINUX_STATUS -eq 0 ]] || wine_fail "the timed script does not replay on Linux"
wine_background "$VELMORA_EXE" --timedemo timed.txt --window >"$WORK/timed.out" 2>"$WORK/timed.err"
wine_wait_pid "${WINE_PIDS[-1]}" 120
[[ $WINE_STATUS -eq 0 ]] || wine_fail "the timed run ended with exit code $WINE_STATUS: $(head -c 300 "$WORK/timed.err")"
head -n -1 "$WORK/timed.out" | cmp -s - "$WORK/l.out" || wine_fail "the timed run's state lines differ from --replay's"
ticks=$(awk '($1 == "tick" || $1 == "timer") {n += NF >= 2 ? $2 : 1} END {print n}' timed.txt)
tail -n 1 "$WORK/timed.out" |
  grep -qE "^timedemo: $ticks ticks, $ticks paints in [0-9]+\.[0-9]{2} s: [0-9]+ ticks/s, [0-9]+ paints/s, cpu [0-9]+\.[0-9]{2} s$" ||
  wine_fail "the rate line is '$(tail -n 1 "$WORK/timed.out")'"
printf 'tick 100000000\n' >endless.txt
wine_background "$VELMORA_EXE" --timedemo endless.txt --window >"$WORK/endless.out" 2>"$WORK/endless.err"
game=${WINE_PIDS[-1]}
wine "$WINTOOL_EXE" find 20000 >/dev/null || wine_fail "the endless timed run shows no window"
wine "$WINTOOL_EXE" close || wine_fail "cannot close the window"
wine_wait_pid "$game" 30
[[ $WINE_STATUS -eq 1 ]] || wine_fail "closing the timed run's window gave exit code $WINE_STATUS, not 1"
grep -q 'window was closed' "$WORK/endless.err" || wine_fail "closing was not said: $(cat "$WORK/endless.err")"
[[ -s $WORK/endless.out ]] && wine_fail "a stopped run printed: $(cat "$WORK/endless.out")"
wine_note "--timedemo --window: --replay's state lines and the rate line, exit code 0; closed midway, exit code 1"

# --- no stage -----------------------------------------------------------------
# A copy of the exe alone, so that nothing beside it is a stage either.
bare=$WORK/bare
mkdir -p "$bare"
cp "$VELMORA_EXE" "$bare/velmora.exe"
cp "$LINUX_VELMORA" "$bare/velmora"
printf 'tick 5\nstate\n' >"$bare/five.txt"
printf 'tick 5\nbogus\n' >"$bare/bogus.txt"
t_stage_message "$WORK/stage_message"
cd "$bare" || wine_fail "no $bare"
for mode in "--watch five.txt" "--timedemo five.txt --window"; do
  read -ra argv <<<"$mode"
  wine_background "$bare/velmora.exe" "${argv[@]}" >"$WORK/nostage.out" 2>"$WORK/nostage.err"
  game=${WINE_PIDS[-1]}
  text=$(wine "$WINTOOL_EXE" dialog "Velmora cannot read its stage" 20000) ||
    wine_fail "$mode without a stage: no message box: $(head -c 300 "$WORK/nostage.err")"
  grep -q 'map1\.txt' <<<"$text" || wine_fail "$mode: the box does not name map1.txt: $text"
  wine_wait_pid "$game" 30
  "$bare/velmora" "${argv[@]}" >"$WORK/l.out" 2>"$WORK/l.err"
  LINUX_STATUS=$?
  [[ $WINE_STATUS -eq 1 && $LINUX_STATUS -eq 1 ]] ||
    wine_fail "$mode without a stage: exit code $WINE_STATUS under Wine, $LINUX_STATUS on Linux"
  cmp -s "$WORK/nostage.out" "$WORK/stage_message" && cmp -s "$WORK/l.out" "$WORK/stage_message" ||
    wine_fail "$mode without a stage: standard output is not the game's 20 bytes"
  grep -q 'map1.txt' "$WORK/nostage.err" || wine_fail "$mode: standard error does not name the file"
  (timeout 60 wine "$bare/velmora.exe" "${argv[0]}" bogus.txt "${argv[@]:2}" >"$WORK/bogus.out" 2>"$WORK/bogus.err")
  WINE_STATUS=$?
  [[ $WINE_STATUS -eq 2 ]] || wine_fail "$mode: a script that does not read, without a stage, gave exit code $WINE_STATUS"
  grep -q 'bogus' "$WORK/bogus.err" || wine_fail "$mode: the bad script was not said: $(cat "$WORK/bogus.err")"
  wine_note "$mode without a stage: the box, exit code 1 and the 20 bytes; a bad script still first"
done
echo "PASS"
