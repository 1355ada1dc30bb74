#!/usr/bin/env bash
# The offline sound track, `--replay SCRIPT --audio OUT.wav`: each cue
# starts at the sample of its tick (tick N at N × 408), silence where
# nothing sounds, nothing clipped; --mute and --no-music; a sound file
# replaced by another of the same format is played as it is, one that cannot
# be read is said once and stays silent; the track is the same bytes on
# every run.
set -u
source "$(dirname "$0")/lib/replay.sh" "$@"
t_need python3 sox
check=$source_dir/tests/lib/audio_check.py

sound_dir() {
  local dir
  dir=$(stage_dir "$1")
  cp -r "$build_dir/sound" "$dir/"
  echo "$dir"
}

# The way to play: Space seen by tick 71, play from the paint of tick 140;
# then a swing at tick 141 and a shot at tick 181, once the ready chime
# (0.53 s) is over.
play='tick 70\ndown SPACE\nup SPACE\ntick 70\ndown Z\ntick\nup Z\ntick 39\ndown X\ntick\nup X\ntick 60\n'
ticks=241
dir=$(sound_dir cues)
printf '%b' "$play" >"$dir/play.txt"
if (cd "$dir" && "$velmora" --replay play.txt --audio all.wav --no-music) >"$dir/out" 2>&1; then
  # The start (0.66 s) ends before the ready chime; the throw's whistle
  # lasts 0.12 s, and the track one tick past the last.
  if python3 "$check" "$dir/all.wav" length $(((ticks + 1) * 408)) silent 0 $((71 * 408)) \
       onset $((71 * 408)) silent $((71 * 408 + 15840)) $((140 * 408)) onset $((140 * 408)) \
       silent $((140 * 408 + 12720)) $((181 * 408)) onset $((181 * 408)) \
       silent $((181 * 408 + 2880)) $(((ticks + 1) * 408)) unclipped; then
    pass "each cue at its tick's sample, silence between"
  else
    fail "the cues' onsets"
  fi
  # The swing is at tick 141 within the ready chime: the chime alone, from
  # the same script without Z, leaves silence where the swing sounded.
  printf '%b' "${play/down Z\\ntick\\nup Z/tick}" >"$dir/noswing.txt"
  (cd "$dir" && "$velmora" --replay noswing.txt --audio noswing.wav --no-music) >/dev/null 2>&1
  if ! cmp -s "$dir/all.wav" "$dir/noswing.wav" &&
     python3 - "$dir/all.wav" "$dir/noswing.wav" <<'PY'
import sys, wave
a, b = (wave.open(p).readframes(10**7) for p in sys.argv[1:])
first = next(i for i in range(0, len(a), 2) if a[i:i + 2] != b[i:i + 2]) // 2
sys.exit(0 if 141 * 408 <= first < 141 * 408 + 48 else f"the swing first differs at {first}")
PY
  then pass "the swing starts at tick 141's sample"; else fail "the swing's onset"; fi
  [ ! -s "$dir/out" ] && pass "nothing said" || fail "said: $(cat "$dir/out")"
else
  fail "--audio failed: $(cat "$dir/out")"
fi

# Sound only listens: the state lines and the frames are the same bytes
# with the sound track written or not.
printf '%b' "${play}state\nframe f.bmp\n" >"$dir/look.txt"
(cd "$dir" && "$velmora" --replay look.txt >silent.out && mv f.bmp silent.bmp &&
   "$velmora" --replay look.txt --audio look.wav >sound.out) 2>&1
if cmp -s "$dir/silent.out" "$dir/sound.out" && cmp -s "$dir/silent.bmp" "$dir/f.bmp" && [ -s "$dir/sound.out" ]; then
  pass "the same state line and frame with sound or without"
else
  fail "the state line or the frame differs with sound"
fi

# With music the title theme sounds from sample 0; the same run gives the
# same bytes; sox reads the track as we wrote it.
(cd "$dir" && "$velmora" --replay play.txt --audio music1.wav && "$velmora" --replay play.txt --audio music2.wav) >/dev/null 2>&1
if cmp -s "$dir/music1.wav" "$dir/music2.wav" && python3 "$check" "$dir/music1.wav" onset 0 unclipped; then
  pass "music from the start, the same bytes twice"
else
  fail "music run"
fi
if [ "$(soxi -r "$dir/music1.wav")" = 24000 ] && [ "$(soxi -s "$dir/music1.wav")" = $(((ticks + 1) * 408)) ] &&
   sox "$dir/music1.wav" -n stat 2>&1 | awk '/Maximum amplitude/ { exit !($3 < 1.0 && $3 > 0.1) }'; then
  pass "sox reads 24000 Hz, every sample, loud but below full scale"
else
  fail "sox on the track: $(sox "$dir/music1.wav" -n stat 2>&1 | head -4 | tr '\n' ' ')"
fi
(cd "$dir" && "$velmora" --replay play.txt --audio muted.wav --mute) >/dev/null 2>&1
python3 "$check" "$dir/muted.wav" silent 0 $(((ticks + 1) * 408)) && pass "--mute: silence" || fail "--mute"

# A replaced sound plays as it is: a 1 kHz tone made by sox for the swing,
# heard unchanged at tick 141 when the chime is gone too.
dir=$(sound_dir replaced)
sox -n -r 24000 -b 16 -c 1 "$dir/sound/swing.wav" synth 0.05 sine 1000 vol 0.5
rm "$dir/sound/ready.wav"
printf '%b' "$play" >"$dir/play.txt"
(cd "$dir" && "$velmora" --replay play.txt --audio out.wav --no-music) >"$dir/out" 2>&1
if python3 "$check" "$dir/out.wav" same $((141 * 408)) "$dir/sound/swing.wav" silent $((140 * 408)) $((141 * 408)); then
  pass "a replaced sound plays unchanged"
else
  fail "the replaced swing"
fi
if grep -qx 'velmora: sound/ready.wav: No such file or directory; that sound stays silent' "$dir/out" &&
   [ "$(wc -l <"$dir/out")" = 1 ]; then
  pass "a missing sound is said once"
else
  fail "the missing sound: $(cat "$dir/out")"
fi

# A file that is no WAV, or one of another format, is said once and is silent.
dir=$(sound_dir broken)
echo "not a sound" >"$dir/sound/swing.wav"
sox -n -r 44100 -b 16 -c 2 "$dir/sound/ready.wav" synth 0.05 sine 500
printf '%b' "$play" >"$dir/play.txt"
(cd "$dir" && "$velmora" --replay play.txt --audio out.wav --no-music) >"$dir/out" 2>&1
rc=$?
if [ $rc = 0 ] && [ "$(sort "$dir/out")" = "velmora: sound/ready.wav: not 16-bit mono at 24000 Hz; that sound stays silent
velmora: sound/swing.wav: not a WAV file; that sound stays silent" ] &&
   python3 "$check" "$dir/out.wav" silent $((140 * 408)) $((181 * 408)) onset $((181 * 408)); then
  pass "unreadable sounds: said once each, silent, the rest plays"
else
  fail "unreadable sounds: exit $rc, $(cat "$dir/out")"
fi

# The track cannot be written: said, exit 5; --audio goes only with --replay.
dir=$work/cues
err=$(cd "$dir" && "$velmora" --replay play.txt --audio no/such/dir/out.wav 2>&1 >/dev/null)
rc=$?
[[ $rc = 5 && $err == "velmora: no/such/dir/out.wav: No such file or directory" ]] && pass "unwritable track" ||
  fail "unwritable track: exit $rc, $err"
# That is all it says: the sounds are read only once the track is open.
quiet=$(stage_dir no-sounds)
cp "$dir/play.txt" "$quiet/"
err=$(cd "$quiet" && "$velmora" --replay play.txt --audio no/such/dir/out.wav 2>&1 >/dev/null)
rc=$?
[[ $rc = 5 && $err == "velmora: no/such/dir/out.wav: No such file or directory" ]] &&
  pass "an unwritable track is said before the sounds are read" || fail "unwritable track, no sounds: exit $rc, $err"
# Into a pipe the header's sizes could never be filled in: refused before
# the replay runs, nothing sent down it.
(cd "$dir" && "$velmora" --replay play.txt --audio /dev/stdout 2>"$work/pipe.err" | cat >"$work/pipe.out"
 exit "${PIPESTATUS[0]}")
rc=$?
[[ $rc = 5 && ! -s $work/pipe.out && $(cat "$work/pipe.err") == "velmora: /dev/stdout: a pipe cannot take the track"* ]] &&
  pass "a track into a pipe" ||
  fail "a track into a pipe: exit $rc, $(wc -c <"$work/pipe.out") bytes, $(cat "$work/pipe.err")"
err=$(cd "$dir" && "$velmora" --timedemo play.txt --audio out.wav 2>&1 >/dev/null)
[[ $? = 2 && $err == *"--audio goes only with --replay"* ]] && pass "--audio without --replay" || fail "--audio with --timedemo: $err"

finish
