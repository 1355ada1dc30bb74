#!/usr/bin/env bash
# `frame` writes the back buffer as composed: each scene's picture from its
# place on the screen sheet, the blinking title prompt drawn masked over it,
# the play frame's tiles and hero; and frames of the same scene agree.
set -u
source "$(dirname "$0")/lib/replay.sh" "$@"
t_need python3
dir=$(stage_dir frames)
check() { python3 "$source_dir/tests/lib/frames.py" "$@" && pass "$(basename "$1") ${*:3}" || fail "$1"; }

cat >"$dir/frames.txt" <<'SCRIPT'
frame opening1.bmp
tick 50
frame opening2.bmp
tick 20
frame switch.bmp
tick
frame title-prompt.bmp
tick 31
frame title-prompt-32.bmp
tick
frame title-plain.bmp
paint
frame title-plain-again.bmp
down SPACE
tick
frame ready.bmp
tick 69
tick
frame play.bmp
SCRIPT
(cd "$dir" && "$velmora" --replay frames.txt) || fail "the frames script"

check "$dir/opening1.bmp" "$dir" opaque:screen:640:480:0:0:640:480
check "$dir/opening2.bmp" "$dir" opaque:screen:1280:0:0:0:640:480
check "$dir/switch.bmp" "$dir" opaque:screen:1280:0:0:0:640:480
check "$dir/title-prompt.bmp" "$dir" opaque:screen:0:0:0:0:640:480 masked:screen:0:480:0:544:114:378:256:64
check "$dir/title-prompt-32.bmp" "$dir" opaque:screen:0:0:0:0:640:480 masked:screen:0:480:0:544:114:378:256:64
check "$dir/title-plain.bmp" "$dir" opaque:screen:0:0:0:0:640:480
check "$dir/ready.bmp" "$dir" opaque:screen:640:0:0:0:640:480
# The first play frame: wall tile in the corner, floor under the hero, the
# hero facing down, and the panel picture where no digit or bar lands.
check "$dir/play.bmp" "$dir" opaque:hero:192:0:0:0:32:32 opaque:hero:192:32:320:160:32:32 \
  masked:hero:96:0:0:0:320:160:32:32 opaque:screen:0:608:0:320:96:96
cmp -s "$dir/title-plain.bmp" "$dir/title-plain-again.bmp" && pass "a repeated paint gives the same frame" ||
  fail "repeated paint differs"
cmp -s "$dir/title-prompt.bmp" "$dir/title-plain.bmp" && fail "the prompt does not blink"
finish
