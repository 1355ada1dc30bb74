#!/usr/bin/env bash
# The Win32 program's pads, as far as Wine lets a test go without a pad:
#  - velmora.exe does not import XInput: it loads it at run time, so it
#    starts on a Windows without it;
#  - with Wine's XInput and no pad in any slot, and with every XInput DLL
#    turned off, the window plays from the keyboard alone: Space on the title
#    leads to the ready picture, pixel for pixel the Linux build's, and the
#    recording replays on Linux.
# What a pad's buttons and stick become is the unit test of the XInput
# mapping (src/app/win32/xinput_pad_test.cpp).
# Usage: bash wine_pads_test.sh LINUX_VELMORA SOURCE_DIR (in the host build dir)
set -uo pipefail
source "$2/tests/lib/wine.sh"
wine_setup "$1" "$2" pads needs-x

source "$SOURCE_DIR/scripts/win32_imports.sh"
if imports=$(win32_imports "$VELMORA_EXE"); then
  grep -qi xinput <<<"$imports" && wine_fail "velmora.exe imports XInput: $(echo $imports)"
  wine_note "no XInput among the imports: $(echo $imports)"
fi

ref=$WORK/ref
wine_game_files "$ref"
printf 'tick 71\nframe prompt.bmp\ntick 33\nframe plain.bmp\ndown SPACE\ntick 1\nframe ready.bmp\n' >"$ref/refs.txt"
(cd "$ref" && "$LINUX_VELMORA" --replay refs.txt) || wine_fail "the Linux build cannot draw the references"

for xinput in builtin none; do
  run=$WORK/run-$xinput
  wine_game_files "$run"
  cd "$run" || wine_fail "no $run"
  overrides=$WINEDLLOVERRIDES
  [[ $xinput == none ]] && overrides="$overrides;xinput1_4,xinput1_3,xinput9_1_0=d"
  WINEDLLOVERRIDES=$overrides wine_background "$VELMORA_EXE" --record session.txt >"$WORK/out" 2>"$WORK/err"
  game=${WINE_PIDS[-1]}
  wine "$WINTOOL_EXE" find 20000 >/dev/null || wine_fail "XInput $xinput: no window: $(head -c 300 "$WORK/err")"
  wine_focus
  wine "$WINTOOL_EXE" wait 15000 "$ref/prompt.bmp" "$ref/plain.bmp" >/dev/null || wine_fail "XInput $xinput: no title"
  wine_press_to_see space "$ref/ready.bmp" "XInput $xinput: Space did not lead to the ready picture"
  wine "$WINTOOL_EXE" close || wine_fail "cannot close the window"
  wine_wait_pid "$game" 30
  [[ $WINE_STATUS -eq 0 ]] || wine_fail "XInput $xinput: exit code $WINE_STATUS"
  [[ ! -s $WORK/err ]] || wine_fail "XInput $xinput: the window complained: $(head -c 300 "$WORK/err")"
  "$LINUX_VELMORA" --replay session.txt >/dev/null 2>"$WORK/replay.err" ||
    wine_fail "XInput $xinput: the recording does not replay: $(head -c 300 "$WORK/replay.err")"
  wine_note "XInput $xinput, no pad: the keyboard plays, the recording replays"
done
echo "PASS"
