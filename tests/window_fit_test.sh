#!/usr/bin/env bash
# A window that fits the screen: on screens of several sizes, with no scale
# asked for and with scales 1, 3 and 8, the window lies inside the screen;
# no scale gives the largest that fits with room to spare, an asked scale
# too large is lowered with one line saying so. A maximised window shows
# the frame as large as whole pixels fit, centred on black, pixel for pixel
# the replay's frame magnified; F11 there and F11 again give the maximised
# window back; and the next start, with no scale asked for, comes back as
# it was left (the state kept beside the settings, never in settings.ini).
# Usage: bash window_fit_test.sh PATH_TO_velmora SOURCE_DIR
set -u
VELMORA=$1
SOURCE=$2

# One screen size: "one WIDTHxHEIGHT ASK:SCALE:LOWERED...".
if [ "${3:-}" = one ]; then
  export VT_SCREEN=$4
  shift 4
  . "$SOURCE/tests/lib/xvfb.sh"
  : >"$XDG_CONFIG_HOME/velmora/settings.ini"  # no scale: the game's own choice
  vt_start_display
  screen_w=${VT_SCREEN%x*}
  screen_h=${VT_SCREEN#*x}
  for case in "$@"; do
    IFS=: read -r ask scale lowered <<<"$case"
    rm -f "$XDG_CONFIG_HOME/velmora/window-state.ini"
    if [ "$ask" = none ]; then vt_start_game; else vt_start_game --scale "$ask"; fi
    _framed() { [ "$(vt_client_size)" = "$((640 * scale))x$((480 * scale))" ]; }
    vt_poll 10 _framed || vt_fail "$VT_SCREEN, scale $ask: the client area is $(vt_client_size), not scale $scale"
    sleep 0.3  # placed by the window manager
    IFS=, read -r x y <<<"$(vt_client_place)"
    IFS=x read -r w h <<<"$(vt_client_size)"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$screen_w" ] && [ $((y + h)) -le "$screen_h" ] ||
      vt_fail "$VT_SCREEN, scale $ask: the window at $x,$y ${w}x$h is not inside the screen"
    vt_close_and_wait 15
    said=$(grep -c 'does not fit' "$VT_TMP/game.err")
    if [ "$lowered" = yes ]; then
      [ "$said" -eq 1 ] || vt_fail "$VT_SCREEN, scale $ask: $said lines say the scale was lowered, not one"
    else
      [ "$said" -eq 0 ] || vt_fail "$VT_SCREEN, scale $ask: a scale that fits was said not to: $(cat "$VT_TMP/game.err")"
    fi
    grep -q '^scale' "$XDG_CONFIG_HOME/velmora/settings.ini" && vt_fail "the window's state went into settings.ini"
  done
  echo "ok: $VT_SCREEN"
  exit 0
fi

# Screen, then each ask with the scale it must give and whether it is lowered.
bash "$0" "$VELMORA" "$SOURCE" one 1024x768 none:1:no 1:1:no 3:1:yes 8:1:yes || exit 1
bash "$0" "$VELMORA" "$SOURCE" one 1920x1080 none:2:no 1:1:no 3:2:yes 8:2:yes || exit 1
bash "$0" "$VELMORA" "$SOURCE" one 2400x1800 none:3:no 1:1:no 3:3:no 8:3:yes || exit 1

export VT_SCREEN=1920x1080
. "$SOURCE/tests/lib/xvfb.sh"
vt_need import compare convert xprop
printf 'title-keys = no\n' >"$XDG_CONFIG_HOME/velmora/settings.ini"
vt_start_display
rec="$VT_TMP/session.txt"
vt_start_game --scale 1 --record "$rec"
vt_focus
vt_wait_ticks "$rec" 20
wmctrl -i -r "$VT_WINDOW" -b add,maximized_vert,maximized_horz
_large() { IFS=x read -r w h <<<"$(vt_client_size)"; [ "$w" -gt 1000 ] && [ "$h" -gt 900 ]; }
vt_poll 10 _large || vt_fail "the window did not maximise: $(vt_client_size)"
sleep 0.5
IFS=x read -r w h <<<"$(vt_client_size)"
scale=$(( w / 640 < h / 480 ? w / 640 : h / 480 ))
[ "$scale" -eq 2 ] || vt_fail "a maximised client area of ${w}x$h should hold scale 2"
vt_check_screenshot "$rec" maximised 2 $(((w - 1280) / 2)) $(((h - 960) / 2)) black

_maximised() { xprop -id "$VT_WINDOW" _NET_WM_STATE | grep -q MAXIMIZED_VERT; }
xdotool key F11
_full() { [ "$(vt_client_size)" = 1920x1080 ]; }
vt_poll 10 _full || vt_fail "F11 did not fill the screen: $(vt_client_size)"
xdotool key F11
sleep 0.5
vt_poll 10 _maximised || vt_fail "F11 twice did not give the maximised window back: $(xprop -id "$VT_WINDOW" _NET_WM_STATE)"
IFS=, read -r x y <<<"$(vt_client_place)"
[ "$y" -ge 0 ] && [ "$y" -lt 100 ] || vt_fail "the window came back at y $y"
vt_close_and_wait 15
state="$XDG_CONFIG_HOME/velmora/window-state.ini"
grep -q '^maximised = yes$' "$state" || vt_fail "the state kept is not maximised: $(cat "$state")"

# Started again with nothing asked for: maximised as it was left.
vt_start_game
vt_poll 10 _large || vt_fail "the next start did not come back maximised: $(vt_client_size)"
vt_close_and_wait 15

# A window moved and not maximised comes back where it was left, at its size.
rm -f "$state"
vt_start_game
_scale2() { [ "$(vt_client_size)" = 1280x960 ]; }
vt_poll 10 _scale2 || vt_fail "no scale asked for on 1920x1080 gave $(vt_client_size), not scale 2"
xdotool windowmove "$VT_WINDOW" 200 60
_moved() { IFS=, read -r x y <<<"$(vt_client_place)"; [ "$x" -ge 190 ] && [ "$x" -le 240 ]; }
vt_poll 10 _moved || vt_fail "the window did not move: $(vt_client_place)"
sleep 0.3
before=$(vt_client_place)
vt_close_and_wait 15
grep -q '^maximised = no$' "$state" && grep -q '^width = 1280$' "$state" || vt_fail "the state kept: $(cat "$state")"
vt_start_game
vt_poll 10 _scale2 || vt_fail "the next start is $(vt_client_size), not the size left"
sleep 0.3
IFS=, read -r x0 y0 <<<"$before"
IFS=, read -r x1 y1 <<<"$(vt_client_place)"
[ $((x1 - x0)) -le 40 ] && [ $((x0 - x1)) -le 40 ] && [ $((y1 - y0)) -le 40 ] && [ $((y0 - y1)) -le 40 ] ||
  vt_fail "the window left at $before came back at $x1,$y1"
vt_close_and_wait 15
echo "PASS: windows inside screens of 1024x768, 1920x1080 and 2400x1800 at every scale asked, lowered with one line; maximised centred on black as the replay's frame scaled; F11 twice stays maximised; the next start comes back so, and a moved window where it was left"
