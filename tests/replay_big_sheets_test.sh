#!/usr/bin/env bash
# Sheets larger than the game reads load at their own size and draw the
# same frames as the shipped ones: a screen sheet one pixel wider than twice
# the shipped one, an enemy sheet of 3840 x 2881, and the 24-bit screen sheet
# with zero bytes after its rows to 44,367,872 bytes.
set -u
source "$(dirname "$0")/lib/replay.sh" "$@"
t_need python3
pad() { python3 "$source_dir/tests/lib/pad_sheet.py" "$@" || fail "padding $1"; }
enemy=$(printf '\u30c1\u30c3\u30d7\u30bb\u30c3\u30c8\uff08\u30d6\u30ea\u30f3\u30c7\uff09.bmp')

shipped=$(stage_dir shipped)
wide=$(stage_dir wide)
pad "$shipped/op.bmp" "$wide/op.bmp" 3841 1440
pad "$shipped/$enemy" "$wide/$enemy" 3840 2881
padded=$(stage_dir padded)
pad "$shipped/op.bmp" "$padded/op.bmp" 1920 1440 44367872
[ "$(stat -c %s "$padded/op.bmp")" = 44367872 ] || fail "the padded sheet is not 44367872 bytes"

# The opening, the title with its prompt, and the first play frame, where
# the hero and every enemy are drawn.
cat >"$work/frames.txt" <<'SCRIPT'
frame opening.bmp
tick 71
tick
frame title.bmp
down SPACE
tick 71
expect scene 1
frame play.bmp
tick 30
frame moved.bmp
SCRIPT
for dir in "$shipped" "$wide" "$padded"; do
  (cd "$dir" && "$velmora" --replay "$work/frames.txt" 2>"$dir/stderr") || fail "$(basename "$dir"): the replay"
  [ -s "$dir/stderr" ] && fail "$(basename "$dir"): $(head -c 300 "$dir/stderr")"
done
for dir in "$wide" "$padded"; do
  for frame in opening title play moved; do
    cmp -s "$shipped/$frame.bmp" "$dir/$frame.bmp" && pass "$(basename "$dir"): $frame frame as shipped" ||
      fail "$(basename "$dir"): the $frame frame differs"
  done
done
finish
