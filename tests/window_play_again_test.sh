#!/usr/bin/env bash
# Play again after a game over, in a real window: the hero stands among the
# scarabs until the game is over (about a minute and a half of play); then
# Space starts a new game, recorded as `restart`, whose state is the very
# state of a new session, and the game plays on from there. The game's
# scene is read by replaying the recording as it goes.
# Usage: bash window_play_again_test.sh PATH_TO_velmora SOURCE_DIR
set -u
VELMORA=$1
. "$2/tests/lib/xvfb.sh"

vt_start_display
rec="$VT_TMP/session.txt"
vt_start_game --no-autopause --record "$rec"
vt_focus
vt_enter_play "$rec"

# scene_now: the scene the recording so far replays to.
scene_now() {
  { cat "$rec"; echo state; } >"$VT_TMP/now.txt"
  (cd "$VT_RUN_DIR" && "$VELMORA" --replay "$VT_TMP/now.txt" 2>/dev/null) | sed -n 's/^{"scene":\([0-9]\).*/\1/p'
}
_over() { [ "$(scene_now)" = 2 ]; sleep 1; [ "$(scene_now)" = 2 ]; }
vt_poll 240 _over || vt_fail "the game was not over after four minutes among the scarabs (scene $(scene_now))"

xdotool key space
vt_wait_line "$rec" '^restart$'
[ "$(grep -B 1 '^restart$' "$rec" | head -n 1)" != "down SPACE" ] || vt_fail "the Space that played again reached the game"
{ sed -n '1,/^restart$/p' "$rec"; echo state; } >"$VT_TMP/again.txt"
printf 'state\n' >"$VT_TMP/fresh.txt"
again=$(cd "$VT_RUN_DIR" && "$VELMORA" --replay "$VT_TMP/again.txt") || vt_fail "the recording up to restart did not replay"
fresh=$(cd "$VT_RUN_DIR" && "$VELMORA" --replay "$VT_TMP/fresh.txt") || vt_fail "a fresh replay failed"
[ "$again" = "$fresh" ] || vt_fail "Space after the game over did not give the state of a new session"
vt_wait_ticks "$rec" 10 '^restart$'
vt_close_and_wait 15
[ "$VT_EXIT" -eq 0 ] || vt_fail "closing the window ended the game with exit code $VT_EXIT"
{ cat "$rec"; printf 'expect scene 5\nexpect status.lives 3\n'; } >"$VT_TMP/whole.txt"
(cd "$VT_RUN_DIR" && "$VELMORA" --replay "$VT_TMP/whole.txt") >/dev/null 2>"$VT_TMP/whole.err" ||
  vt_fail "the whole recording does not replay to the new game: $(cat "$VT_TMP/whole.err")"
echo "PASS: game over, Space plays again: a new session's state, recorded as restart"
