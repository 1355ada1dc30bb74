#!/usr/bin/env bash
# The window's sound, on SDL's disk audio driver, which writes what the
# device plays to a file at the device's pace:
#  - a session played with --no-music sounds the cues of the offline render
#    of its own recording, in their order and where they fall in it: within
#    three ticks (at most two of buffering, one of the scheduler) once the
#    disk driver's pace is scaled to the ticks' (two clocks, which drift
#    apart on a loaded machine or in a sanitizer build); a cue that starts
#    as the one before it ends may sound as one with it (audio_check.py
#    --heard-before);
#  - M mutes: the next swing is not heard (nor anything after it), and M
#    never reaches the game or the recording;
#  - paused, the sound stops: a pause of 1.5 s on the title leaves a second
#    or more of silence in the title theme, which has none of its own;
#  - --watch plays the demo's first cues at the spacing of its offline
#    render; with Right held it runs fast and silent;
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
vt_wait_ticks "$recording" 120 '^down SPACE$'  # 50 ticks into play: the chime (31) is over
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
# What the window played is the start of the offline track: everything
# before M, which came at least 30 ticks after the first Z, and nothing from
# the second Z on (M came before it, and never reached the recording); the
# offline track has that swing. Between M and the second Z a cue may fall
# (a scarab may touch the hero: the enemies wander by the wall clock), heard
# or not as M came before or after it; and a cue that starts just as the one
# before it ends may sound as one with it, the device starting each at the
# next buffer it fills.
at_tick() {
  awk -v z="$1" -v after="$2" '$1 == "tick" || $1 == "timer" { n += (NF >= 2 ? $2 : 1) }
                $1 == "down" && $2 == "Z" && ++seen == z { print (n + after) * 408; exit }' "$recording"
}
heard_by=$(at_tick 1 30)
muted_at=$(at_tick 2 0)
played=$(python3 "$check" --heard-before "$VT_TMP/offline.wav" "$VT_TMP/played.raw" "$muted_at" "$heard_by") ||
  vt_fail "what the window played is not the offline render of its recording before M"
echo "ok: the window's onsets $played are the offline render's before M, at its spacing; M muted the rest"

# Paused on the title, the theme waits.
export SDL_DISKAUDIOFILE=$VT_TMP/paused.raw
recording=$VT_TMP/pause.txt
vt_start_game --record "$recording"
vt_focus
vt_wait_ticks "$recording" 80  # on the title, the theme playing
xdotool key p
sleep 1.5
xdotool key p
sleep 0.2
vt_wait_ticks "$recording" 120
vt_close_and_wait 10
(cd "$VT_RUN_DIR" && "$VELMORA" --replay "$recording" --audio "$VT_TMP/pause.wav") ||
  vt_fail "the offline render of the paused session failed"
unpaused=$(python3 "$check" --longest-silence "$VT_TMP/pause.wav")
paused=$(python3 "$check" --longest-silence "$VT_TMP/paused.raw")
[ "$unpaused" -lt 2400 ] || vt_fail "the title theme itself holds $unpaused samples of silence"
[ "$paused" -ge 24000 ] || vt_fail "paused for 1.5 s, the longest silence is $paused samples"
echo "ok: paused 1.5 s, the theme stopped for $paused samples (its own longest gap: $unpaused)"

# The demo watched: its first cues at the offline render's spacing, and
# nothing heard while it runs fast.
demo="$source_dir/data/demos/stage-clear.txt"
(cd "$VT_RUN_DIR" && "$VELMORA" --replay "$demo" --audio "$VT_TMP/demo.wav" --no-music) ||
  vt_fail "the offline render of the demo failed"
mapfile -t offline < <(python3 "$check" --onsets "$VT_TMP/demo.wav")
VT_TITLE='^Velmora .* / [0-9]+'
shown_tick() { xdotool getwindowname "$VT_WINDOW" 2>/dev/null | sed -nE 's|.* ([0-9]+) / [0-9]+.*|\1|p'; }
past_tick() { local t; t=$(shown_tick); [ -n "$t" ] && [ "$t" -ge "$1" ]; }
watched_to() {  # watched_to TICK: waits until the title shows tick TICK or later
  vt_poll 60 past_tick "$1" || vt_fail "the watch did not reach tick $1 (title: $(xdotool getwindowname "$VT_WINDOW"))"
}
export SDL_DISKAUDIOFILE=$VT_TMP/watched.raw
vt_start_game --watch "$demo" --no-music
# Past the first two cues: the start and, 69 ticks later, the ready chime.
watched_to $(((offline[1] + 408 * 40) / 408))
vt_close_and_wait 10
mapfile -t played < <(python3 "$check" --onsets "$VT_TMP/watched.raw")
[ "${#played[@]}" -ge 2 ] || vt_fail "the watch played ${#played[@]} onsets: ${played[*]}"
want=$((offline[1] - offline[0]))
got=$((played[1] - played[0]))
# Two clocks again: within a fifth of the offline spacing.
(( got * 5 >= want * 4 && got * 5 <= want * 6 )) ||
  vt_fail "watched, the chime came $got samples after the start, offline $want"
echo "ok: watched, the chime $got samples after the start (offline: $want)"

export SDL_DISKAUDIOFILE=$VT_TMP/fast.raw
vt_start_game --watch "$demo" --no-music
vt_focus
xdotool keydown Right
watched_to $(((offline[1] + 408 * 10) / 408))
vt_close_and_wait 10  # Right still held: fast to the end
xdotool keyup Right
mapfile -t played < <(python3 "$check" --onsets "$VT_TMP/fast.raw")
[ "${#played[@]}" -eq 0 ] || vt_fail "running fast, the watch sounded at ${played[*]}"
echo "ok: running fast past the start and the chime, nothing heard"

# No audio device: said once, and the game plays.
unset VT_TITLE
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
