#!/usr/bin/env bash
# The Win32 window's menu and its window-state file, under Wine and Xvfb
# with real key presses and pointer clicks:
#  - Escape opens the menu over the still frame: no tick is recorded while
#    it is open, Escape never reaches the game, and the panel is the very
#    picture the Linux window's menu makes for the same page and scale;
#  - the settings it changes are applied at once and written into
#    %APPDATA%\velmora\settings.ini, the player's own lines kept: Autopause,
#    a key for an action (which walks at once), the scale, clicked with the
#    pointer, which makes the window twice as large there and then, and
#    fullscreen;
#  - Play again gives the state of a new session; the recording replays on
#    Linux to the very picture the window shows under the menu; Quit ends
#    the program with exit code 0;
#  - window-state.ini is written as the window closes (scale 2, its place
#    and size) and read at the next start: with no scale in the settings the
#    window opens at scale 2 where it was left; a state file that cannot be
#    written is said, with its path, and nothing is left half made; with no
#    folder of the game's in AppData it is made.
# The files are taken away again when the test ends: the prefix is shared.
# Usage: bash wine_menu_test.sh LINUX_VELMORA SOURCE_DIR (in the host build dir)
set -uo pipefail
source "$2/tests/lib/wine.sh"
wine_setup "$1" "$2" menu
t_need Xvfb xdotool xwininfo import convert compare
# Room for a window at scale 2 (1288x993).
t_start_xvfb 1920x1080x24 "$WORK/xvfb.log"

appdata=$WINE_APPDATA
state=$appdata/velmora/window-state.ini
t_at_exit 'rm -rf "$state" "$state.new"'
wine_settings '# my own settings\r\n[window]\r\nmute = yes   # quiet, please\r\n'
settings=$WINE_SETTINGS
rm -rf "$state"

ref=$WORK/ref
run=$WORK/run
wine_game_files "$ref"
wine_game_files "$run"
wine_title_pictures "$ref"

# poll SECONDS COMMAND...: until COMMAND holds, or false.
poll() {
  local tenths=$(($1 * 10))
  shift
  until "$@"; do
    ((tenths-- > 0)) || return 1
    sleep 0.1
  done
}
# The ticks and timer events a recording holds.
ticks() { awk '$1 == "tick" || $1 == "timer" { n += ($2 == "" ? 1 : $2) } END { print n + 0 }' "$1"; }
# The menu's panel at SCALE for a page of LINES lines (the title too), edge
# and all, as W H X Y in client pixels: 239 font pixels of 2 screen pixels
# wide, 11 a line and 8 more high, centred on the frame, and a white edge of
# one font pixel around it. The first page has 9 lines, Display 4.
panel() {
  local s=$1 lines=$2
  echo "$((482 * s)) $((22 * s * lines + 20 * s)) $((79 * s)) $((230 * s - 11 * s * lines))"
}
crop() { local w h x y; read -r w h x y < <(panel "$@"); echo "${w}x$h+$x+$y"; }
mask() { local w h x y; read -r w h x y < <(panel "$@"); echo "$x $y $w $h"; }
# The client area on the screen: X Y W H.
client() { wine "$WINTOOL_EXE" client | tr -d '\r'; }
# Clicks line LINE of a page of LINES lines (0 is the title) at SCALE: the
# pointer goes to its middle, and once the window has seen it come, the
# button.
click_line() {
  local line=$1 lines=$2 s=$3 x y w h
  read -r x y w h < <(client) || wine_fail "cannot find the client area"
  xdotool mousemove $((x + 320 * s)) $((y + 244 * s - 11 * s * lines + 22 * s * line + 7 * s)) ||
    wine_fail "cannot point at line $line"
  sleep 0.2
  xdotool click 1 || wine_fail "cannot click line $line"
}
written() { grep -q "$1" "$settings"; }

# The Linux window's menu over the same title, at scale 1, as the reference.
linux_config=$WORK/linux-config
mkdir -p "$linux_config"
(cd "$ref" && XDG_CONFIG_HOME=$linux_config SDL_AUDIODRIVER=dummy exec "$LINUX_VELMORA" --scale 1) \
  >"$WORK/linux.out" 2>"$WORK/linux.err" &
linux=$!
WINE_PIDS+=("$linux")
_linux_window() { xdotool search --onlyvisible --name '^Velmora$' >/dev/null 2>&1; }
poll 30 _linux_window || wine_fail "the Linux window did not show: $(head -c 300 "$WORK/linux.err")"
xwin=$(xdotool search --onlyvisible --name '^Velmora$' | head -1)
xdotool windowfocus --sync "$xwin" || wine_fail "cannot focus the Linux window"
sleep 1
wine_press Escape
sleep 0.5
import -window "$xwin" "$WORK/linux-menu.png" || wine_fail "cannot read the Linux window"
convert "$WORK/linux-menu.png" -crop "$(crop 1 9)" +repage "$WORK/linux-panel.png"
kill "$linux"
wait "$linux" 2>/dev/null

cd "$run" || wine_fail "no $run"
wine_start_window "$WORK/out" "$WORK/err" --record session.txt
game=${WINE_PIDS[-1]}
[[ $WINE_FOUND == *"window=648x513"* ]] || wine_fail "with no scale anywhere the window is $WINE_FOUND"
wine_see_title "$ref/prompt.bmp" "$ref/plain.bmp"

# Escape: the menu over the title, the game held.
wine_press Right
wine_press Escape
sleep 0.3
before=$(ticks session.txt)
wine "$WINTOOL_EXE" whole "$WORK/menu1.bmp" || wine_fail "cannot read the window"
sleep 1.2
wine "$WINTOOL_EXE" whole "$WORK/menu2.bmp" || wine_fail "cannot read the window"
[[ $(ticks session.txt) -eq $before ]] || wine_fail "ticks were recorded while the menu was open"
cmp -s "$WORK/menu1.bmp" "$WORK/menu2.bmp" || wine_fail "the picture changed while the menu was open"
grep -qE '^(down|up) (ESCAPE|27)$' session.txt && wine_fail "Escape reached the game"
under=
for want in prompt plain; do
  if python3 "$SOURCE_DIR/tests/lib/placed_frame.py" "$WORK/menu1.bmp" "$ref/$want.bmp" 1 0 0 any $(mask 1 9) \
    >"$WORK/placed.out" 2>&1; then
    under=$want
    break
  fi
done
[[ -n $under ]] || wine_fail "the menu's picture is not the title with the panel over it: $(cat "$WORK/placed.out")"
convert "$WORK/menu1.bmp" -crop "$(crop 1 9)" +repage "$WORK/win32-panel.png"
differ=$(compare -metric AE "$WORK/win32-panel.png" "$WORK/linux-panel.png" null: 2>&1)
[[ $differ == 0 ]] || wine_fail "the menu's panel differs from the Linux window's in $differ pixels"
wine_note "the menu over the title ($under), still for 1.5 s, its panel the Linux window's pixel for pixel"

# Autopause, the sixth line: off, written, the player's lines kept.
wine_press Down Down Down Down Down Return
poll 10 written '^autopause = no' || wine_fail "the menu did not write autopause: $(cat "$settings")"
grep -q '^# my own settings' "$settings" && grep -q '^mute = yes   # quiet, please' "$settings" ||
  wine_fail "the settings file lost the player's lines: $(cat "$settings")"
# Controls, three lines up: the first action (up) takes W.
wine_press Up Up Up Return Return w
poll 10 written '^up = W' || wine_fail "the menu did not bind W to up: $(cat "$settings")"
# Back to the first page, and Escape there resumes.
wine_press Escape Escape
sleep 0.3
wine_press w
poll 10 grep -qx 'down UP' session.txt || wine_fail "W does not walk up at once"
[[ $(ticks session.txt) -gt $before ]] || wine_fail "the ticks did not come back after the menu"
wine_note "autopause = no and up = W written, the comment and the player's line kept; W walks up at once"

# Play again: the second line.
wine_press Escape Down Return
poll 10 grep -qx restart session.txt || wine_fail "Play again did not restart the game"
{ sed -n '1,/^restart$/p' session.txt; echo state; } >"$ref/again.txt"
printf 'state\n' >"$ref/fresh.txt"
again=$(cd "$ref" && "$LINUX_VELMORA" --replay again.txt) || wine_fail "the recording up to restart does not replay"
fresh=$(cd "$ref" && "$LINUX_VELMORA" --replay fresh.txt) || wine_fail "a fresh replay failed"
[[ $again == "$fresh" ]] || wine_fail "Play again did not give the state of a new session"
wine_note "Play again gives a new session's state"

# The pointer: Display (line 5), then its Scale (line 1): the window at
# scale 2 there and then, and written.
sleep 1
wine_press Escape
sleep 0.3
click_line 5 9 1
sleep 0.3
click_line 1 4 1
poll 10 written '^scale = 2' || wine_fail "the menu did not write the scale: $(cat "$settings")"
_doubled() { [[ $(client) == *" 1280 "* ]]; }
poll 10 _doubled || wine_fail "the window did not grow to scale 2: $(client)"
sleep 0.5
wine "$WINTOOL_EXE" whole "$WORK/menu-x2.bmp" || wine_fail "cannot read the window"
# Under the menu: the frame the recording replays to on Linux.
{ cat session.txt; echo 'frame last.bmp'; } >"$ref/until-now.txt"
(cd "$ref" && "$LINUX_VELMORA" --replay until-now.txt >/dev/null 2>"$WORK/replay.err") ||
  wine_fail "the recording does not replay on Linux: $(head -c 300 "$WORK/replay.err")"
python3 "$SOURCE_DIR/tests/lib/placed_frame.py" "$WORK/menu-x2.bmp" "$ref/last.bmp" 2 0 0 any $(mask 2 4) \
  >"$WORK/placed.out" 2>&1 || wine_fail "the window under the menu is not the replay's last frame: $(cat "$WORK/placed.out")"
wine_note "scale 2 from the menu, at once and written; the recording replays to the frame under the menu"

# Fullscreen, the next line: the screen covered at once, and written; then
# back to the window, at its place and scale.
read -r x y w h < <(client) || wine_fail "cannot find the client area"
wine_press Down Return
_covered() { [[ $(client) == "0 0 1920 1080" ]]; }
poll 10 _covered || wine_fail "Fullscreen in the menu did not cover the screen: $(client)"
poll 10 written '^fullscreen = yes' || wine_fail "the menu did not write fullscreen: $(cat "$settings")"
wine_press Return
_back() { [[ $(client) == "$x $y $w $h" ]]; }
poll 10 _back || wine_fail "back from fullscreen the window is at $(client), not $x $y $w $h"
poll 10 written '^fullscreen = no' || wine_fail "the menu did not write fullscreen off: $(cat "$settings")"
wine_note "Fullscreen from the menu and back, written each time"

# Quit: moved elsewhere first, back to the first page, its last line.
wine "$WINTOOL_EXE" move 120 40 || wine_fail "cannot move the window"
wine_press Escape
sleep 0.3
read -r x y w h < <(client) || wine_fail "cannot find the client area"
click_line 8 9 2
wine_wait_pid "$game" 30
[[ $WINE_STATUS -eq 0 ]] || wine_fail "Quit gave exit code $WINE_STATUS: $(head -c 300 "$WORK/err")"
[[ ! -s $WORK/err ]] || wine_fail "the window complained: $(head -c 300 "$WORK/err")"
"$LINUX_VELMORA" --replay session.txt >/dev/null 2>"$WORK/replay.err" ||
  wine_fail "the whole recording does not replay on Linux: $(head -c 300 "$WORK/replay.err")"
tr -d '\r' <"$state" >"$WORK/state.txt" 2>/dev/null || wine_fail "no window-state.ini after Quit"
for line in 'scale = 2' "x = $x" "y = $y" "width = $w" "height = $h" 'maximised = no' 'fullscreen = no'; do
  grep -qx "$line" "$WORK/state.txt" || wine_fail "window-state.ini lacks '$line': $(cat "$WORK/state.txt")"
done
wine_note "Quit: exit code 0, window-state.ini holds scale 2 at $x,$y"

# The next start, with no scale in the settings: scale 2 where it was.
sed -i '/^scale = /d' "$settings"
wine_start_window "$WORK/out2" "$WORK/err2"
game=${WINE_PIDS[-1]}
[[ $WINE_FOUND == *"window=1288x993"* ]] || wine_fail "last time's scale 2 gave $WINE_FOUND"
placed=$(client)
[[ $placed == "$x $y $w $h" ]] || wine_fail "the window came back at $placed, not at $x $y $w $h"
wine "$WINTOOL_EXE" close || wine_fail "cannot close the window"
wine_wait_pid "$game" 30
[[ $WINE_STATUS -eq 0 ]] || wine_fail "closing gave exit code $WINE_STATUS"
wine_note "the next start reads window-state.ini: scale 2 at $x,$y"

# open_and_close N: a window at scale 1, closed as its close box does; what
# it says in $WORK/errN.
open_and_close() {
  wine_start_window "$WORK/out$1" "$WORK/err$1" --scale 1
  game=${WINE_PIDS[-1]}
  wine "$WINTOOL_EXE" close || wine_fail "cannot close the window"
  wine_wait_pid "$game" 30
  [[ $WINE_STATUS -eq 0 ]] || wine_fail "closing gave exit code $WINE_STATUS"
}

# A state file that cannot be written: said with its path, no leftovers.
rm -f "$state"
mkdir "$state"
open_and_close 3
grep -qE "^velmora: cannot keep the window's size and place: .*window-state\.ini: .+" "$WORK/err3" ||
  wine_fail "the unwritable state file is not said: $(head -c 300 "$WORK/err3")"
[[ ! -e $state.new ]] || wine_fail "a half-made window-state.ini.new is left"
rmdir "$state"
wine_note "$(tr -d '\r' <"$WORK/err3")"

# With no folder of the game's in AppData yet, the state file makes it.
rm -rf "$appdata/velmora"
open_and_close 4
tr -d '\r' <"$state" 2>/dev/null | grep -qx 'scale = 1' ||
  wine_fail "no window-state.ini in a folder made for it: $(head -c 300 "$WORK/err4")"
wine_note "no AppData\\velmora: the folder is made for window-state.ini"
echo "PASS"
