#!/usr/bin/env bash
# Every self-checking script in tests/replay/ runs to its end (exit 0): the
# scene machine, a lost life, game over, a cleared stage.
set -u
source "$(dirname "$0")/lib/replay.sh" "$@"

dir=$(stage_dir scripts)
for script in "$source_dir"/tests/replay/*.txt; do
  name=$(basename "$script")
  [ "$name" = stage.txt ] && continue
  out=$(cd "$dir" && "$velmora" --replay "$script" 2>&1)
  rc=$?
  if [ $rc -eq 0 ]; then pass "$name"; else fail "$name (exit $rc): $out"; fi
done
finish
