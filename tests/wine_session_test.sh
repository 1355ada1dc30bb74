#!/usr/bin/env bash
# A session played in the Win32 window with all of the shell's own parts,
# under Wine and Xvfb: a settings file that binds W to up, Space to start,
# a pause with P in the middle of a walk, Alt+Enter into fullscreen and back,
# a minimise and the wine_press that brings it back, and play with the bound key.
# Its recording replays on Linux to the very state the window ended in: the
# window's last picture is one of the last frames of the replay, and the
# replay ends in play with the hero moved.
# Usage: bash wine_session_test.sh LINUX_VELMORA SOURCE_DIR (in the host build dir)
set -uo pipefail
source "$2/tests/lib/wine.sh"
wine_setup "$1" "$2" session needs-x

wine_settings '[keys]\nup = W\n'

ref=$WORK/ref
run=$WORK/run
wine_game_files "$ref"
wine_game_files "$run"
printf 'tick 75\nframe title.bmp\ntick 33\nframe title2.bmp\n' >"$ref/title.txt"
(cd "$ref" && "$LINUX_VELMORA" --replay title.txt) || wine_fail "the Linux build cannot draw the title"

cd "$run" || wine_fail "no $run"
wine_start_window "$WORK/out" "$WORK/err" --record session.txt
game=${WINE_PIDS[-1]}
wine_see_title "$ref/title.bmp" "$ref/title2.bmp"
wine_press space
sleep 1.6  # the ready picture, then play
xdotool keydown Right
sleep 0.2
wine_press p
sleep 0.5
wine_press p
xdotool keyup Right
wine_hold w 0.3
wine_press alt+Return
sleep 0.4
wine_hold Left 0.3
wine_press alt+Return
sleep 0.4
wine "$WINTOOL_EXE" minimize || wine_fail "cannot minimise"
sleep 0.5
wine "$WINTOOL_EXE" restore || wine_fail "cannot restore"
wine_focus
wine_press x   # only ends the pause the minimise made
wine_hold w 0.2
wine_press z
sleep 0.5
wine "$WINTOOL_EXE" shotclose "$WORK/last.bmp" || wine_fail "cannot read and close the window"
wine_wait_pid "$game" 30
[[ $WINE_STATUS -eq 0 ]] || wine_fail "exit code $WINE_STATUS: $(head -c 300 "$WORK/err")"
[[ ! -s $WORK/err ]] || wine_fail "the window complained: $(head -c 300 "$WORK/err")"

# The same script with a frame after each of its last paints.
wine_framed_tail 60 session.txt "$ref/session-frames.txt"
(cd "$ref" && "$LINUX_VELMORA" --replay session-frames.txt >"$WORK/state") || wine_fail "the recording does not replay on Linux"
state=$(tail -1 "$WORK/state")
[[ $state == '{"scene":1,'* ]] || wine_fail "the replayed session did not end in play: ${state:0:80}"
grep -qx 'down X' session.txt && wine_fail "the wine_press that ended the minimise's pause reached the game"
wine_tail_frame_of "$WORK/last.bmp" "$ref"
wine_note "replayed on Linux to the window's last picture ($(basename "$WINE_MATCHED")), in play"
echo "PASS"
