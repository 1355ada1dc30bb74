#!/usr/bin/env bash
# The window's sound, on SDL's disk audio driver, which writes what the
# device plays to a file at the device's pace:
#  - a session played with --no-music sounds its cues in the order and at
#    the spacing of the offline render of its own recording: within three
#    ticks (at most two of buffering, one of the scheduler) and a twentieth
#    of the spacing, for the disk driver's pace and the ticks' are two
#    clocks, which drift apart a little on a loaded machine;
#  - M mutes: the next swing is not heard, and M never reaches the game or
#    the recording;
#  - no audio device: one line on standard error, and the game plays on.
# Usage: bash window_sound_test.sh PATH_TO_velmora SOURCE_DIR
set -u
VELMORA=$1
source_dir=$2
. "$source_dir/tests/lib/xvfb.sh"
vt_need python3
check=$source_dir/tests/lib/audio_check.py
[ -d "$VT_RUN_DIR/sound" ] || vt_fail "no sound/ beside the game in $VT_RUN_DIR"

vt_start_display
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$VT_TMP/played.raw
recording=$VT_TMP/session.txt
vt_start_game --record "$recording" --no-music
vt_focus
vt_enter_play "$recording"          # the start, then the ready chime
vt_wait_ticks "$recording" 40 '^down SPACE$'  # ... well over, 40 ticks into play
xdotool key z                       # a swing, heard
vt_wait_line "$recording" '^down Z$'
vt_wait_ticks "$recording" 30 '^down Z$'
xdotool key m                       # muted: the next swing is not heard
sleep 0.2
xdotool key z
vt_poll 15 grep -c '^down Z$' "$recording" >/dev/null
_two_swings() { [ "$(grep -c '^down Z$' "$recording")" -ge 2 ]; }
vt_poll 15 _two_swings || vt_fail "the second Z was not recorded"
vt_wait_ticks "$recording" 30 '^up Z$'
vt_close_and_wait 10
[ "$VT_EXIT" -eq 0 ] || vt_fail "the game ended with $VT_EXIT"
grep -qiE '^(down|up) (M|77)$' "$recording" && vt_fail "M reached the recording"
# SDL's disk driver announces itself; nothing else may be said.
said=$(grep -v '^CRITICAL: ' "$VT_TMP/game.err")
[ -n "$said" ] && vt_fail "the game said: $said"

(cd "$VT_RUN_DIR" && "$VELMORA" --replay "$recording" --audio "$VT_TMP/offline.wav" --no-music) ||
  vt_fail "the offline render of the recording failed"
mapfile -t offline < <(python3 "$check" --onsets "$VT_TMP/offline.wav")
mapfile -t played < <(python3 "$check" --onsets "$VT_TMP/played.raw")
# The offline track has the start, the chime and both swings; the window's
# the first three.
[ "${#offline[@]}" -eq 4 ] || vt_fail "the offline render has ${#offline[@]} onsets: ${offline[*]}"
[ "${#played[@]}" -eq 3 ] || vt_fail "the window played ${#played[@]} onsets: ${played[*]} (offline: ${offline[*]})"
for i in 1 2; do
  want=$((offline[i] - offline[0]))
  got=$((played[i] - played[0]))
  diff=$((got - want))
  [ ${diff#-} -le $((3 * 408 + want / 20)) ] ||
    vt_fail "cue $i came $got samples after the first, the offline render says $want (onsets ${played[*]}; offline ${offline[*]})"
done
echo "ok: the window's onsets ${played[*]} keep the offline render's spacing (${offline[*]}); M muted the second swing"

# No audio device: said once, and the game plays.
SDL_AUDIODRIVER=no-such-driver vt_start_game
vt_wait_err() { grep -q '^velmora: no sound: ' "$VT_TMP/game.err"; }
vt_poll 10 vt_wait_err || vt_fail "no line about the missing sound"
sleep 0.5
kill -0 "$VT_GAME_PID" 2>/dev/null || vt_fail "the game ended without sound"
vt_close_and_wait 10
[ "$VT_EXIT" -eq 0 ] || vt_fail "without sound the game ended with $VT_EXIT"
[ "$(wc -l <"$VT_TMP/game.err")" -eq 1 ] || vt_fail "without sound: $(cat "$VT_TMP/game.err")"
echo "ok: without an audio device one line ($(cat "$VT_TMP/game.err")) and the game plays"
echo PASS
