#!/usr/bin/env bash
# Every self-checking script in tests/replay/ runs to its end (exit 0): the
# scene machine, a lost life, game over, a cleared stage, a stage with lone
# signs. Every sample recording in data/demos/ clears the stage that ships,
# data/map1.txt.
set -u
source "$(dirname "$0")/lib/replay.sh" "$@"

# A script may name its own stage beside it, as the Win32 cross-check reads:
#   # crosscheck-stage: FILE
for script in "$source_dir"/tests/replay/*.txt; do
  name=$(basename "$script")
  [ "$name" = stage.txt ] && continue
  dir=$(stage_dir "scripts-${name%.txt}")
  stage=$(sed -n 's/^# crosscheck-stage: *\([^ ]*\).*/\1/p' "$script" | head -n 1)
  [ -z "$stage" ] || cp "$(dirname "$script")/$stage" "$dir/map1.txt"
  out=$(cd "$dir" && "$velmora" --replay "$script" 2>&1)
  rc=$?
  if [ $rc -eq 0 ]; then pass "$name"; else fail "$name (exit $rc): $out"; fi
done
shipped="$work/shipped"
mkdir -p "$shipped"
cp "$source_dir/data/map1.txt" "$build_dir"/*.bmp "$shipped/"
for demo in "$source_dir"/data/demos/*.txt; do
  name=$(basename "$demo")
  { cat "$demo"; printf 'expect scene 4\nexpect status.remaining 0\n'; } >"$shipped/$name"
  out=$(cd "$shipped" && "$velmora" --replay "$name" 2>&1)
  rc=$?
  if [ $rc -eq 0 ]; then pass "data/demos/$name clears the stage"; else fail "data/demos/$name (exit $rc): $out"; fi
done
# A recording made with the clock before 1970 (the recorder writes what it
# read, -86400 a day before) replays, and its enemies wander as with the
# same seconds modulo 2^32, 4294880896; not as at 0.
clocks=$(stage_dir clocks)
for seconds in -86400 4294880896 0; do
  printf 'clock %s\ntick 70\ndown SPACE\nup SPACE\ntick 300\nexpect scene 1\nstate\n' "$seconds" >"$clocks/c$seconds.txt"
  (cd "$clocks" && "$velmora" --replay "c$seconds.txt" >"c$seconds.out" 2>&1) || fail "clock $seconds: $(head -c 300 "$clocks/c$seconds.out")"
done
cmp -s "$clocks/c-86400.out" "$clocks/c4294880896.out" && pass "clock -86400 plays as 4294880896" ||
  fail "clock -86400 and 4294880896 differ"
cmp -s "$clocks/c-86400.out" "$clocks/c0.out" && fail "the clock made no difference: nothing was compared"
finish
