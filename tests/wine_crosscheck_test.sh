#!/usr/bin/env bash
# The frame cross-check: every script under tests/crosscheck/ (and the
# replay scripts under tests/replay/ that are short enough for Wine, on
# their stage.txt) runs on
# the Linux build, drawing with the software backend, and on velmora.exe
# under Wine with no display, drawing with GDI into an off-screen DIB
# section. Both must exit alike and give the same bytes: the state lines on
# standard output, every frame BMP and the sound track (--audio). A sheet that the Linux build loads
# must load under Wine as well, the non-ASCII name included.
#
# A script's directives (its stage, missing or cropped sheets) are read by
# tests/lib/crosscheck.sh.
# Usage: bash wine_crosscheck_test.sh LINUX_VELMORA SOURCE_DIR (in the host build dir)
set -uo pipefail
source "$2/tests/lib/wine.sh"
source "$2/tests/lib/crosscheck.sh"
wine_setup "$1" "$2" crosscheck

# Scripts beyond this many ticks and paints would take Wine too long.
max_events=40000

# Lays out a run directory for SCRIPT: stage, sheets, the script itself.
prepare() {
  local problem
  problem=$(crosscheck_prepare "$1" "$2" "$WIN32_DIR") || wine_fail "$problem"
  # What is there before the run is input, not output.
  (cd "$2" && ls -A) >"$2.inputs"
}

scripts=("$SOURCE_DIR"/tests/crosscheck/*.txt)
for script in "$SOURCE_DIR"/tests/replay/*.txt; do
  [[ -f $script && $(basename "$script") != stage.txt ]] || continue
  events=$(awk '$1 == "tick" || $1 == "timer" || $1 == "paint" { n += ($2 == "" || $2 ~ /^#/ ? 1 : $2) } END { print n + 0 }' "$script")
  if (( events > max_events )); then
    wine_note "skipped tests/replay/$(basename "$script"): $events events are too many for Wine"
    continue
  fi
  scripts+=("$script")
done
[[ -f ${scripts[0]} ]] || wine_fail "no scripts under tests/crosscheck"

# All runs at once: each is one process on either side.
pids=()
for script in "${scripts[@]}"; do
  name=$(basename "$(dirname "$script")")-$(basename "$script" .txt)
  for side in linux wine; do prepare "$script" "$WORK/$name/$side"; done
  (cd "$WORK/$name/linux" && "$LINUX_VELMORA" --replay script.txt --audio track.wav >../linux.out 2>../linux.err; echo $? >../linux.status) &
  pids+=($!)
  (cd "$WORK/$name/wine" && timeout 240 wine "$VELMORA_EXE" --replay script.txt --audio track.wav >../wine.out 2>../wine.err; echo $? >../wine.status) &
  pids+=($!)
  WINE_PIDS+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

failures=0
total_frames=0
for script in "${scripts[@]}"; do
  name=$(basename "$(dirname "$script")")-$(basename "$script" .txt)
  dir=$WORK/$name
  problem=
  linux_status=$(cat "$dir/linux.status")
  wine_status=$(cat "$dir/wine.status")
  if [[ $linux_status != "$wine_status" ]]; then
    problem="exit code $wine_status under Wine, $linux_status on Linux: $(head -c 300 "$dir/wine.err")"
  elif [[ $script == */crosscheck/* && $linux_status != 0 ]]; then
    problem="both builds exit with $linux_status; the script no longer reaches what it claims: $(head -c 300 "$dir/linux.err")"
  elif ! cmp -s "$dir/linux.out" "$dir/wine.out"; then
    problem="the state lines differ: $(cmp "$dir/linux.out" "$dir/wine.out" 2>&1 | head -1)"
  fi
  linux_sheet_errors=$(grep -c 'cannot load sheet' "$dir/linux.err")
  wine_sheet_errors=$(grep -c 'cannot load sheet' "$dir/wine.err")
  if [[ -z $problem && $linux_sheet_errors != "$wine_sheet_errors" ]]; then
    problem="$wine_sheet_errors sheets failed to load under Wine, $linux_sheet_errors on Linux: $(grep 'cannot load sheet' "$dir/wine.err" | head -3)"
  fi
  # A sheet smaller than the game draws from is said alike, word for word.
  linux_small=$(grep ' smaller than the ' "$dir/linux.err")
  wine_small=$(grep ' smaller than the ' "$dir/wine.err" | tr -d '\r')
  if [[ -z $problem && $linux_small != "$wine_small" ]]; then
    problem="a small sheet is said '$wine_small' under Wine, '$linux_small' on Linux"
  fi
  outputs=$(cd "$dir/linux" && ls -A | grep -vxF -f "$dir/linux.inputs")
  wine_outputs=$(cd "$dir/wine" && ls -A | grep -vxF -f "$dir/wine.inputs")
  if [[ -z $problem && $outputs != "$wine_outputs" ]]; then
    problem="the builds wrote different files: [$outputs] and [$wine_outputs]"
  fi
  frames=0
  if [[ -z $problem ]]; then
    while read -r file; do
      [[ -n $file ]] || continue
      if ! cmp -s "$dir/linux/$file" "$dir/wine/$file"; then
        problem="$file differs: $(cmp "$dir/linux/$file" "$dir/wine/$file" 2>&1 | head -1)"
        break
      fi
      frames=$((frames + 1))
    done <<<"$outputs"
  fi
  if [[ -n $problem ]]; then
    echo "FAIL $name: $problem (kept in $dir)" >&2
    failures=$((failures + 1))
  else
    states=$(wc -l <"$dir/linux.out")
    wine_note "$name: $frames files (frames, the sound track) and $states state lines identical (exit code $linux_status)"
    total_frames=$((total_frames + frames))
    rm -rf "$dir"
  fi
done
(( failures == 0 )) || wine_fail "$failures of ${#scripts[@]} scripts differ between the builds"
(( total_frames > 0 )) || wine_fail "no script wrote a frame: nothing was compared"
echo "PASS: ${#scripts[@]} scripts, $total_frames frames"
