# Lays out the run folder of a cross-check script: the tests that hold two
# builds' replays to each other (Linux against Win32, native against the
# browser build) share it.
#
#   source "$SOURCE_DIR/tests/lib/crosscheck.sh"
#   crosscheck_prepare SCRIPT DIR DATA_DIR     # DATA_DIR: map1.txt and the sheets
#
# A script may start with directives:
#   # crosscheck-stage: FILE     use FILE (beside the script) as map1.txt
#   # crosscheck-sheets: none    run with no sheet files at all
#   # crosscheck-sheets: cropped run with op.bmp and Tavrin.bmp cut short,
#                                so that some drawn rectangles lie outside them
#   # crosscheck-sheets: large   run with op.bmp 3841 wide and padded with
#                                zero bytes to 44,367,872, the enemy sheet
#                                3840 x 2881 (needs python3)
# The scripts of tests/replay/ run on their stage.txt. The script is copied
# to DIR/script.txt. Prints a reason and returns 1 when it cannot be done.

crosscheck_u32le() {
  printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))\\x$(printf %02x $((($1 >> 16) & 255)))\\x$(printf %02x $((($1 >> 24) & 255)))"
}
crosscheck_field() { od -An -t"$3" -j "$2" -N "$4" "$1" | tr -d ' '; }

# Keeps the top ROWS rows of an uncompressed 8- or 24-bit bottom-up BMP with
# a 40-byte info header (and the palette after it).
crosscheck_crop_bmp() {
  local src=$1 dst=$2 rows=$3
  local offset width height bpp compression
  offset=$(crosscheck_field "$src" 10 u4 4)
  width=$(crosscheck_field "$src" 18 d4 4)
  height=$(crosscheck_field "$src" 22 d4 4)
  bpp=$(crosscheck_field "$src" 28 u2 2)
  compression=$(crosscheck_field "$src" 30 u4 4)
  if [[ $offset -lt 54 || ($bpp != 24 && $bpp != 8) || $compression != 0 || $height -le $rows ]]; then
    echo "cannot crop $src: not an uncompressed 8- or 24-bit bottom-up BMP taller than $rows rows"
    return 1
  fi
  local stride=$(( (width * bpp / 8 + 3) / 4 * 4 ))
  local bytes=$(( stride * rows ))
  {
    head -c 2 "$src"
    crosscheck_u32le $((offset + bytes))
    head -c 22 "$src" | tail -c 16
    crosscheck_u32le "$rows"
    head -c 34 "$src" | tail -c 8
    crosscheck_u32le "$bytes"
    head -c "$offset" "$src" | tail -c $((offset - 38))   # the rest of the header, the palette
    tail -c "$bytes" "$src"   # bottom-up: the top rows come last
  } >"$dst"
}

crosscheck_directive() { sed -n "s/^# crosscheck-$1: *\\([^ ]*\\).*/\\1/p" "$2" | head -1; }

crosscheck_prepare() {
  local script=$1 dir=$2 data=$3
  local stage sheets
  stage=$(crosscheck_directive stage "$script")
  sheets=$(crosscheck_directive sheets "$script")
  mkdir -p "$dir"
  if [[ -n $stage ]]; then
    cp "$(dirname "$script")/$stage" "$dir/map1.txt" || { echo "$script: no stage file $stage"; return 1; }
  elif [[ $script == */replay/* ]]; then
    cp "$(dirname "$script")/stage.txt" "$dir/map1.txt"  # the replay scripts' own stage
  else
    cp "$data/map1.txt" "$dir/"
  fi
  case $sheets in
    "") cp "$data/op.bmp" "$data/Tavrin.bmp" "$data/チップセット（ブリンデ）.bmp" "$dir/" ;;
    none) ;;
    cropped)
      crosscheck_crop_bmp "$data/op.bmp" "$dir/op.bmp" 700 &&
      crosscheck_crop_bmp "$data/Tavrin.bmp" "$dir/Tavrin.bmp" 300 &&
      cp "$data/チップセット（ブリンデ）.bmp" "$dir/" || return 1 ;;
    large)
      command -v python3 >/dev/null || { echo "$script: large sheets are made with python3, which is missing"; return 1; }
      local pad
      pad="$(dirname "${BASH_SOURCE[0]}")/pad_sheet.py"
      python3 "$pad" "$data/op.bmp" "$dir/op.bmp" 3841 1440 44367872 &&
      python3 "$pad" "$data/チップセット（ブリンデ）.bmp" "$dir/チップセット（ブリンデ）.bmp" 3840 2881 &&
      cp "$data/Tavrin.bmp" "$dir/" || return 1 ;;
    *) echo "$script: unknown crosscheck-sheets '$sheets'"; return 1 ;;
  esac
  # The sounds, for the sound track the cross-checks render too.
  if [[ -d $data/sound ]]; then cp -r "$data/sound" "$dir/"; fi
  cp "$script" "$dir/script.txt"
}
