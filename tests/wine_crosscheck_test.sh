#!/usr/bin/env bash
# The frame cross-check: every script under tests/crosscheck/ (and the
# replay scripts under tests/replay/ that are short enough for Wine, on
# their stage.txt) runs on
# the Linux build, drawing with the software backend, and on velmora.exe
# under Wine with no display, drawing with GDI into an off-screen DIB
# section. Both must exit alike and give the same bytes: the state lines on
# standard output and every frame BMP. A sheet that the Linux build loads
# must load under Wine as well, the non-ASCII name included.
#
# A script may start with directives:
#   # crosscheck-stage: FILE     use FILE (beside the script) as map1.txt
#   # crosscheck-sheets: none    run with no sheet files at all
#   # crosscheck-sheets: cropped run with op.bmp and Tavrin.bmp cut short,
#                                so that some drawn rectangles lie outside them
# Usage: bash wine_crosscheck_test.sh LINUX_VELMORA SOURCE_DIR (in the host build dir)
set -uo pipefail
source "$2/tests/lib/wine.sh"
wine_setup "$1" "$2" crosscheck

# Scripts beyond this many ticks and paints would take Wine too long.
max_events=40000

u32le() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))\\x$(printf %02x $((($1 >> 16) & 255)))\\x$(printf %02x $((($1 >> 24) & 255)))"; }
field() { od -An -t"$3" -j "$2" -N "$4" "$1" | tr -d ' '; }

# Keeps the top ROWS rows of a 24-bit bottom-up BMP with a 54-byte header.
crop_bmp() {
  local src=$1 dst=$2 rows=$3
  local offset width height bpp compression
  offset=$(field "$src" 10 u4 4)
  width=$(field "$src" 18 d4 4)
  height=$(field "$src" 22 d4 4)
  bpp=$(field "$src" 28 u2 2)
  compression=$(field "$src" 30 u4 4)
  if [[ $offset != 54 || $bpp != 24 || $compression != 0 || $height -le $rows ]]; then
    wine_fail "cannot crop $src: not an uncompressed 24-bit bottom-up BMP taller than $rows rows"
  fi
  local stride=$(( (width * 3 + 3) / 4 * 4 ))
  local bytes=$(( stride * rows ))
  {
    head -c 2 "$src"
    u32le $((54 + bytes))
    head -c 22 "$src" | tail -c 16
    u32le "$rows"
    head -c 34 "$src" | tail -c 8
    u32le "$bytes"
    head -c 54 "$src" | tail -c 16
    tail -c "$bytes" "$src"   # bottom-up: the top rows come last
  } >"$dst"
}

directive() { sed -n "s/^# crosscheck-$1: *\\([^ ]*\\).*/\\1/p" "$2" | head -1; }

# Lays out a run directory for SCRIPT: stage, sheets, the script itself.
prepare() {
  local script=$1 dir=$2
  local stage sheets
  stage=$(directive stage "$script")
  sheets=$(directive sheets "$script")
  mkdir -p "$dir"
  if [[ -n $stage ]]; then
    cp "$(dirname "$script")/$stage" "$dir/map1.txt" || wine_fail "$script: no stage file $stage"
  elif [[ $script == */replay/* ]]; then
    cp "$(dirname "$script")/stage.txt" "$dir/map1.txt"  # the replay scripts' own stage
  else
    cp "$WIN32_DIR/map1.txt" "$dir/"
  fi
  case $sheets in
    "") cp "$WIN32_DIR/op.bmp" "$WIN32_DIR/Tavrin.bmp" "$WIN32_DIR/チップセット（ブリンデ）.bmp" "$dir/" ;;
    none) ;;
    cropped)
      crop_bmp "$WIN32_DIR/op.bmp" "$dir/op.bmp" 700
      crop_bmp "$WIN32_DIR/Tavrin.bmp" "$dir/Tavrin.bmp" 300
      cp "$WIN32_DIR/チップセット（ブリンデ）.bmp" "$dir/" ;;
    *) wine_fail "$script: unknown crosscheck-sheets '$sheets'" ;;
  esac
  cp "$script" "$dir/script.txt"
  # What is there before the run is input, not output.
  (cd "$dir" && ls -A) >"$dir.inputs"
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
  (cd "$WORK/$name/linux" && "$LINUX_VELMORA" --replay script.txt >../linux.out 2>../linux.err; echo $? >../linux.status) &
  pids+=($!)
  (cd "$WORK/$name/wine" && timeout 240 wine "$VELMORA_EXE" --replay script.txt >../wine.out 2>../wine.err; echo $? >../wine.status) &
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
    wine_note "$name: $frames frames and $states state lines identical (exit code $linux_status)"
    total_frames=$((total_frames + frames))
    rm -rf "$dir"
  fi
done
(( failures == 0 )) || wine_fail "$failures of ${#scripts[@]} scripts differ between the builds"
(( total_frames > 0 )) || wine_fail "no script wrote a frame: nothing was compared"
echo "PASS: ${#scripts[@]} scripts, $total_frames frames"
