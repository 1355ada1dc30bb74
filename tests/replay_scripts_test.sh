#!/usr/bin/env bash
# Every self-checking script in tests/replay/ runs to its end (exit 0): the
# scene machine, a lost life, game over, a cleared stage, a stage with lone
# signs.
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
finish
