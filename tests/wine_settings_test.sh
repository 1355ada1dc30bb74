#!/usr/bin/env bash
# The Win32 window reads the settings file a player keeps in
# %APPDATA%\velmora\settings.ini (here in the Wine prefix's AppData), with
# the reader and the messages of the Linux window:
#  - [keys] up = W: W walks up (the recording holds its presses as UP), and
#    the Up arrow no longer does (only its release, as every release, passes);
#  - [window] scale = 2 makes the window 1288x993, and --scale 1 on the
#    command line wins over it; --scale 3, which does not fit the screen,
#    is lowered to 2 with a line that says so;
#  - a line that cannot be understood is said on standard error with the
#    file's name and line number, and skipped.
# The file is taken away again when the test ends: the prefix is shared.
# Usage: bash wine_settings_test.sh LINUX_VELMORA SOURCE_DIR (in the host build dir)
set -uo pipefail
source "$2/tests/lib/wine.sh"
wine_setup "$1" "$2" settings
t_need Xvfb xdotool
# Room for a window at scale 2 (1288x993).
t_start_xvfb 1920x1080x24 "$WORK/xvfb.log"

wine_settings '# mine\r\n[window]\r\nscale = 2\r\nbogus = 1\r\n[keys]\r\nup = W\r\n'

run=$WORK/run
wine_game_files "$run"
cd "$run" || wine_fail "no $run"

wine_start_window "$WORK/out" "$WORK/err" --record session.txt
game=${WINE_PIDS[-1]}
[[ $WINE_FOUND == *"window=1288x993"* ]] || wine_fail "scale = 2 in the settings gave $WINE_FOUND"
wine_focus
wine_press Right
wine_press w
wine_press Up
wine_press Left
sleep 0.3
wine "$WINTOOL_EXE" close || wine_fail "cannot close the window"
wine_wait_pid "$game" 30
[[ $WINE_STATUS -eq 0 ]] || wine_fail "exit code $WINE_STATUS: $(head -c 300 "$WORK/err")"
keys=$(grep -E '^(down|up) ' session.txt | tr '\n' ',')
[[ $keys == "down RIGHT,up RIGHT,down UP,up UP,up UP,down LEFT,up LEFT," ]] ||
  wine_fail "W bound to up: the recording's keys are $keys"
wine_note "[keys] up = W: W's presses reach the game as UP, the arrow's no longer"
grep -qF 'settings.ini:4: unknown setting '"'"'bogus'"'"'' "$WORK/err" ||
  wine_fail "the broken line is not said: $(head -c 300 "$WORK/err")"
[[ $(wc -l <"$WORK/err") -eq 1 ]] || wine_fail "more was said than the broken line: $(cat "$WORK/err")"
wine_note "the broken line: $(tr -d '\r' <"$WORK/err")"
"$LINUX_VELMORA" --replay session.txt >/dev/null 2>"$WORK/replay.err" ||
  wine_fail "the recording does not replay on Linux: $(head -c 300 "$WORK/replay.err")"

wine_background "$VELMORA_EXE" --scale 1 >/dev/null 2>&1
game=${WINE_PIDS[-1]}
found=$(wine "$WINTOOL_EXE" find 20000) || wine_fail "no window with --scale 1"
[[ $found == *"window=648x513"* ]] || wine_fail "--scale 1 over the settings' 2 gave $found"
wine "$WINTOOL_EXE" close || wine_fail "cannot close the window"
wine_wait_pid "$game" 30
wine_note "--scale 1 wins over the settings' scale = 2"

wine_background "$VELMORA_EXE" --scale 3 >/dev/null 2>"$WORK/three.err"
game=${WINE_PIDS[-1]}
found=$(wine "$WINTOOL_EXE" find 20000) || wine_fail "no window with --scale 3"
[[ $found == *"window=1288x993"* ]] || wine_fail "--scale 3 on a 1920x1080 screen gave $found, not scale 2"
grep -q 'scale 3 does not fit the screen; scale 2' "$WORK/three.err" || wine_fail "the lowered scale is not said: $(cat "$WORK/three.err")"
wine "$WINTOOL_EXE" close || wine_fail "cannot close the window"
wine_wait_pid "$game" 30
wine_note "--scale 3 is lowered to 2, with a line"
echo "PASS"
