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

# A script that writes no frame draws on no canvas and only checks the
# sheets: its state lines and its messages must be those of the same script
# with a frame line, over whole sheets and over a missing and a cut one.
cat >"$dir/states.txt" <<'SCRIPT'
state
tick 80
down SPACE
tick 75
down RIGHT
tick 40
state
SCRIPT
{ cat "$dir/states.txt"; echo "frame last.bmp"; } >"$dir/states-frame.txt"
same_with_frame() {  # folder, what it holds
  (cd "$1" && "$velmora" --replay states.txt >unseen.out 2>unseen.err; echo "exit $?" >>unseen.out)
  (cd "$1" && "$velmora" --replay states-frame.txt >seen.out 2>seen.err; echo "exit $?" >>seen.out)
  if cmp -s "$1/unseen.out" "$1/seen.out" && cmp -s "$1/unseen.err" "$1/seen.err"; then
    pass "without a frame line: the same state lines and messages ($2)"
  else
    fail "a frame line changes the output ($2)"; diff "$1/unseen.err" "$1/seen.err" | head -5
  fi
}
same_with_frame "$dir" "every sheet"
broken=$(stage_dir broken-sheets)
cp "$dir/states.txt" "$dir/states-frame.txt" "$broken/"
rm "$broken/op.bmp"
hero=$(stat -c %s "$broken/Tavrin.bmp")
truncate -s $((hero - 100)) "$broken/Tavrin.bmp"
same_with_frame "$broken" "a missing sheet and a cut one"
grep -q "Tavrin.bmp: .*truncated\|Tavrin.bmp: .*cut" "$broken/unseen.err" && pass "the cut sheet is told" ||
  fail "the cut sheet is not told: $(cat "$broken/unseen.err")"
finish
