#!/usr/bin/env bash
# The Win32 window's pauses under Wine and Xvfb, with real key presses:
#  - P pauses: the picture holds still with the PAUSED mark over it, the
#    frame untouched around the mark, and the recording shows no tick across
#    more than a second; P again resumes, and the mark is gone from the
#    picture (it never was in the back buffer);
#  - minimising pauses: no tick and no timer event while minimised, and the
#    first key wine_press back only ends the pause (the recording lacks it);
#  - with --no-autopause a minimised window plays on, as it always did:
#    its ticks are recorded as timer events with no paint;
#  - Alt+P pauses too, and Control+M is the game's M, not the mute;
#  - each recording replays on Linux.
# Usage: bash wine_pause_test.sh LINUX_VELMORA SOURCE_DIR (in the host build dir)
set -uo pipefail
source "$2/tests/lib/wine.sh"
wine_setup "$1" "$2" pause needs-x

ref=$WORK/ref
run=$WORK/run
wine_game_files "$ref"
wine_game_files "$run"
wine_title_pictures "$ref"

# The ticks a recording holds between two of its lines (first matches).
ticks_between() {
  awk -v from="$2" -v to="$3" '
    $0 == from && !started { started = 1; next }
    started && $0 == to { print n + 0; found = 1; exit }
    started && ($1 == "tick" || $1 == "timer") { n += ($2 == "" ? 1 : $2) }
    END { if (!found) print -1 }' "$1"
}
timers_between() {
  awk -v from="$2" -v to="$3" '
    $0 == from && !started { started = 1; next }
    started && $0 == to { exit }
    started && $1 == "timer" { n += ($2 == "" ? 1 : $2) }
    END { print n + 0 }' "$1"
}
replays() {
  "$LINUX_VELMORA" --replay "$1" >/dev/null 2>"$WORK/replay.err" ||
    wine_fail "the recording $1 does not replay on Linux: $(head -c 300 "$WORK/replay.err")"
}

cd "$run" || wine_fail "no $run"
wine_start_window "$WORK/velmora.out" "$WORK/velmora.err" --record session.txt
game=${WINE_PIDS[-1]}
wine_see_title "$ref/prompt.bmp" "$ref/plain.bmp"

# P: the ticks stop and the mark shows over the title.
wine_press Right
wine_press p
sleep 0.3
wine_holds_still "$WORK" 1.2 "the picture changed while paused"
# The mark: 39x11 font pixels of 3 screen pixels, centred on the frame.
marked=
for want in prompt plain; do
  if python3 "$SOURCE_DIR/tests/lib/placed_frame.py" "$WORK/paused1.bmp" "$ref/$want.bmp" 1 0 0 any 262 224 117 33 \
    >"$WORK/placed.out" 2>&1; then
    marked=$want
    break
  fi
done
[[ -n $marked ]] || wine_fail "the paused picture is not the title with the mark over it: $(cat "$WORK/placed.out")"
wine_note "paused: the title ($marked) with the mark over it, still for 1.5 s"
wine_press p
wine_press Up
wine "$WINTOOL_EXE" wait 5000 "$ref/prompt.bmp" "$ref/plain.bmp" >/dev/null ||
  wine_fail "after the pause the picture is not a frame of the game (the mark stayed?)"
n=$(ticks_between session.txt 'up RIGHT' 'down UP')
(( n >= 0 && n < 20 )) || wine_fail "the recording holds $n ticks across the pause (under 20 expected)"
wine_note "the recording holds $n ticks across 1.5 s of pause"

# Minimised: paused until a wine_press after it is back.
wine "$WINTOOL_EXE" minimize || wine_fail "cannot minimise"
sleep 1.2
wine "$WINTOOL_EXE" restore || wine_fail "cannot restore"
wine_focus
wine_press Left   # only ends the pause
wine_press Down
sleep 0.3
wine "$WINTOOL_EXE" close || wine_fail "cannot close the window"
wine_wait_pid "$game" 30
[[ $WINE_STATUS -eq 0 ]] || wine_fail "closing gave exit code $WINE_STATUS"
n=$(ticks_between session.txt 'up UP' 'down DOWN')
# Starting the helper around the minimised time costs Wine a few tenths of
# a second each way, during which the game plays; 1.2 s unpaused would add 70.
(( n >= 0 && n < 50 )) || wine_fail "the recording holds $n ticks across the minimised time (under 50 expected)"
[[ $(timers_between session.txt 'up UP' 'down DOWN') -eq 0 ]] || wine_fail "timer events ran while minimised"
grep -qx 'down LEFT' session.txt && wine_fail "the wine_press that ended the pause reached the game"
replays session.txt
wine_note "minimised: $n ticks across 1.2 s, the wine_press back only ended the pause"

# --no-autopause: minimised, the game plays on unseen.
wine_start_window "$WORK/plain.out" "$WORK/plain.err" --no-autopause --record plain.txt
game=${WINE_PIDS[-1]}
wine_focus
wine_press Right
wine "$WINTOOL_EXE" minimize || wine_fail "cannot minimise"
sleep 1.2
wine "$WINTOOL_EXE" restore || wine_fail "cannot restore"
wine_focus
wine_press Down
# Alt+P pauses as P does, though Windows sends it as a system key; Control+M
# is the game's M, not the mute (which no recording shows).
wine_press Left
wine_press alt+p
sleep 1.2
wine_press alt+p
wine_press ctrl+m
sleep 0.2
wine "$WINTOOL_EXE" close || wine_fail "cannot close the window"
wine_wait_pid "$game" 30
grep -qx 'down M' plain.txt || wine_fail "Control+M did not reach the game"
n=$(ticks_between plain.txt 'up LEFT' 'down M')
# 1.2 s unpaused would be 70 ticks.
(( n >= 0 && n < 40 )) || wine_fail "the recording holds $n ticks across the Alt+P pause (under 40 expected)"
wine_note "Alt+P: $n ticks across 1.2 s of pause; Control+M reached the game"
n=$(timers_between plain.txt 'up RIGHT' 'down DOWN')
(( n >= 30 )) || wine_fail "with --no-autopause only $n timer events came while minimised (30 or more expected)"
grep -qx 'down DOWN' plain.txt || wine_fail "with --no-autopause the wine_press back did not reach the game"
replays plain.txt
wine_note "--no-autopause: $n timer events while minimised, as before"
echo "PASS"
