#!/usr/bin/env bash
# The Win32 window's sound under Wine and Xvfb (waveOut from winmm.dll):
#  - with no audio driver at all, the program says so in one line on
#    standard error and plays on in silence: the title shows, P pauses and
#    resumes, M is the shell's (never in the recording), closing gives exit
#    0 and the recording replays on Linux;
#  - with an audio device (ALSA's null device, through Wine's ALSA driver)
#    the same session plays with the sound running and says nothing of it;
#  - a sound file that cannot be read is named once and the rest plays on.
# The offline render (--replay S --audio OUT.wav) is held to the Linux
# build's bytes by wine_crosscheck_test.sh.
# Usage: bash wine_sound_test.sh LINUX_VELMORA SOURCE_DIR (in the host build dir)
set -uo pipefail
source "$2/tests/lib/wine.sh"
wine_setup "$1" "$2" sound needs-x

ref=$WORK/ref
wine_game_files "$ref"
wine_title_pictures "$ref"
[[ -f $WIN32_DIR/sound/swing.wav ]] || wine_fail "the Win32 build made no sound/ folder"


# play NAME [ARGS...]: a session in the folder NAME (the game's files and
# its sounds): the title, Space, P twice, M twice, a few keys, closed.
play() {
  local name=$1 dir=$WORK/$1
  shift
  wine_game_files "$dir"
  [[ $name == broken ]] && printf 'not a sound' >"$dir/sound/swing.wav"
  cd "$dir" || wine_fail "no $dir"
  wine_background "$VELMORA_EXE" --record session.txt "$@" >"$dir/velmora.out" 2>"$dir/velmora.err"
  local game=${WINE_PIDS[-1]}
  wine "$WINTOOL_EXE" find 20000 >/dev/null || wine_fail "$name: no window: $(head -c 300 "$dir/velmora.err")"
  wine_focus
  wine "$WINTOOL_EXE" wait 15000 "$ref/prompt.bmp" "$ref/plain.bmp" >/dev/null || wine_fail "$name: the title never showed"
  wine_press space
  sleep 1.5
  wine_press Right
  wine_press p
  sleep 0.8
  wine_holds_still "$dir" 0.5 "$name: the picture changed while paused"
  wine_press p
  wine_press m
  wine_press z
  sleep 0.3
  wine_press m
  wine_press x
  sleep 0.3
  wine "$WINTOOL_EXE" close || wine_fail "cannot close the window"
  wine_wait_pid "$game" 30
  [[ $WINE_STATUS -eq 0 ]] || wine_fail "$name: closing gave exit code $WINE_STATUS: $(head -c 300 "$dir/velmora.err")"
  grep -qx 'down Z' session.txt || wine_fail "$name: the Z wine_press is not in the recording"
  grep -qi '^[a-z]* M$' session.txt && wine_fail "$name: M reached the game"
  "$LINUX_VELMORA" --replay session.txt >/dev/null 2>"$dir/replay.err" ||
    wine_fail "$name: the recording does not replay on Linux: $(head -c 300 "$dir/replay.err")"
}

# No driver: Wine's audio drivers all turned off.
WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winealsa.drv,winepulse.drv,wineoss.drv=d" play silent
err=$(cat "$WORK/silent/velmora.err")
[[ $(grep -c . <<<"$err") -eq 1 && $err == "velmora: no sound: "* ]] ||
  wine_fail "with no audio driver standard error is not one 'no sound' line: $err"
wine_note "no driver: '$err', then the game played, paused, closed with 0 and replays"

# One unreadable sound: named once, the game plays on.
WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winealsa.drv,winepulse.drv,wineoss.drv=d" play broken --mute
[[ $(grep -c 'swing.wav' "$WORK/broken/velmora.err") -eq 1 ]] ||
  wine_fail "the broken sound file is not named once: $(cat "$WORK/broken/velmora.err")"
wine_note "an unreadable sound: named once, the rest played"

# A device: ALSA's null device, the only one Wine's ALSA driver is shown.
home=$WORK/home
mkdir -p "$home"
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$home/.asoundrc"
HOME=$home ALSA_CONFIG_PATH= WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winepulse.drv,wineoss.drv=d" play device --no-music
err=$(cat "$WORK/device/velmora.err")
if [[ $err == *"no sound"* ]]; then
  wine_skip "Wine found no audio device even with ALSA's null one ($err): the silent runs passed, the sounding one is untested here"
fi
[[ -z $err ]] || wine_fail "with a device the program said: $err"
wine_note "with a device: the session played with the sound running, nothing said"

echo "PASS"
