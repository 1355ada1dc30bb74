#!/usr/bin/env bash
# The menu in a real window, and the keys over the title: Escape opens it
# over the frame and no tick runs
# while it is open; the screenshot is the last frame everywhere but inside
# the menu's panel. Play again from it gives the very state of a new
# session (the recording's `restart` replays to it); Quit ends the program
# with exit code 0 and the recording whole. The settings the menu changes
# are written into the settings file, the player's comments kept.
# Usage: bash window_menu_test.sh PATH_TO_velmora SOURCE_DIR
set -u
VELMORA=$1
. "$2/tests/lib/xvfb.sh"

vt_need import compare convert
export XDG_CONFIG_HOME="$VT_TMP/config"
mkdir -p "$XDG_CONFIG_HOME/velmora"
settings="$XDG_CONFIG_HOME/velmora/settings.ini"
printf '# my own settings\nscale = 1   # small\nvolume = 11\n' >"$settings"

vt_start_display
rec="$VT_TMP/session.txt"
vt_start_game --record "$rec"
vt_focus
# On the title the keys stand along the top of the picture, drawn by the
# window over the frame: outside their strip the screen is the frame.
vt_wait_ticks "$rec" 80
VT_MASK=640x46+0+0 vt_check_screenshot "$rec" title
strip=$(convert "$VT_TMP/title/shot.png" -crop 640x46+0+0 +repage -unique-colors txt:- | grep -c '^[0-9]')
[ "$strip" -eq 2 ] || vt_fail "the keys' strip has $strip colours, not its own two"
[ "$(convert "$VT_TMP/title/shot.png" -format '%[hex:p{1,1}]' info:)" = 101830 ] || vt_fail "no strip over the title"
vt_enter_play "$rec"
xdotool key x
vt_wait_line "$rec" '^up X$'

xdotool key Escape
sleep 0.3  # the tick already under way when Escape came
ticks=$(vt_ticks "$rec")
sleep 1
[ "$(vt_ticks "$rec")" -eq "$ticks" ] || vt_fail "ticks ran while the menu was open"
grep -qE '^(down|up) (ESCAPE|27)$' "$rec" && vt_fail "Escape reached the game"

# The panel: 239x107 font pixels of 2 screen pixels and a white edge of one,
# centred on the frame; everything around it is the last frame recorded.
menu=482x218+79+131
VT_STILL=1 VT_MASK=$menu vt_check_screenshot "$rec" menu
shot="$VT_TMP/menu/shot.png"
pixel() { convert "$shot" -format "%[hex:p{$1,$2}]" info:; }
[ "$(pixel 79 131)" = FFFFFF ] || vt_fail "no white edge at the menu's corner: $(pixel 79 131)"
[ "$(pixel 90 140)" = 101830 ] || vt_fail "no panel inside the edge: $(pixel 90 140)"

# Autopause is the sixth line down: turned off, and written.
xdotool key Down Down Down Down Down Return
_written() { grep -q '^autopause = no$' "$settings"; }
vt_poll 10 _written || vt_fail "the menu did not write autopause: $(cat "$settings")"
grep -q '^# my own settings$' "$settings" && grep -q '^scale = 1   # small$' "$settings" &&
  grep -q '^volume = 11$' "$settings" || vt_fail "the settings file lost the player's lines: $(cat "$settings")"
xdotool key Return  # and on again
_on() { grep -q '^autopause = yes$' "$settings"; }
vt_poll 10 _on || vt_fail "the menu did not write autopause back on"

# The sound page, two lines up: the effects one step quieter, written.
xdotool key Up Up Return Left
_quieter() { grep -q '^effects-volume = 9$' "$settings"; }
vt_poll 10 _quieter || vt_fail "the menu did not write the effects' volume: $(cat "$settings")"

# Play again: back, and up to the second line.
xdotool key Escape Up Up Return
vt_wait_line "$rec" '^restart$'
{ sed -n '1,/^restart$/p' "$rec"; echo state; } >"$VT_TMP/again.txt"
printf 'state\n' >"$VT_TMP/fresh.txt"
again=$(cd "$VT_RUN_DIR" && "$VELMORA" --replay "$VT_TMP/again.txt") || vt_fail "the recording up to restart did not replay"
fresh=$(cd "$VT_RUN_DIR" && "$VELMORA" --replay "$VT_TMP/fresh.txt") || vt_fail "a fresh replay failed"
[ "$again" = "$fresh" ] || vt_fail "Play again did not give the state of a new session"
vt_wait_ticks "$rec" 5 '^restart$'

# Quit: the seventh line.
xdotool key Escape Up Return
vt_wait_exit 15 "Quit did not end the game"
code=$VT_EXIT
[ "$code" -eq 0 ] || vt_fail "Quit ended the game with exit code $code"
[ "$(tail -c 1 "$rec" | od -An -c | tr -d ' ')" = '\n' ] || vt_fail "the recording ends in a cut line"
{ cat "$rec"; printf 'expect scene 5\n'; } >"$VT_TMP/whole.txt"
(cd "$VT_RUN_DIR" && "$VELMORA" --replay "$VT_TMP/whole.txt") >/dev/null 2>"$VT_TMP/whole.err" ||
  vt_fail "the recording after Quit does not replay: $(cat "$VT_TMP/whole.err")"
echo "PASS: the keys over the title; Escape opens the menu over the still frame, Autopause and the effects' volume are written keeping the player's lines, Play again gives a new session's state, Quit exits 0 with the recording whole"
