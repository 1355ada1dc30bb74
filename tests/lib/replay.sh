# Shared by the replay tests: a scratch working folder holding the stage
# fixture and the sheets the build made, removed when the test ends.
# usage: source lib/replay.sh VELMORA SOURCE_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
velmora=$(readlink -f "$1")
source_dir=$(readlink -f "$2")
build_dir=$(dirname "$velmora")
work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-e2e.XXXXXX")
t_at_exit 'rm -rf "$work"'

fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
pass() { echo "ok: $*"; }

# A working folder with the stage fixture and every sheet.
stage_dir() {
  local dir="$work/$1"
  mkdir -p "$dir"
  cp "$source_dir/tests/replay/stage.txt" "$dir/map1.txt"
  cp "$build_dir"/*.bmp "$dir/"
  echo "$dir"
}

finish() {
  if [ "$fails" -ne 0 ]; then
    echo "$fails check(s) failed"
    exit 1
  fi
  exit 0
}
