#!/usr/bin/env bash
# The browser build under node is the same replay as the native program:
# every script of tests/replay/, tests/crosscheck/ and the sample
# recordings of data/demos/ gives the same exit
# code, the same bytes on standard output and standard error, and the same
# frame files and sound track (--audio) on both; and the replay tests of tests/ (script errors, the
# missing stage's 20 bytes, missing sheets, frames checked against the
# sheets, the timed run) pass with node velmora.js in the native program's
# place.
# usage: node_replay_test.sh NATIVE_VELMORA WEB_DIR SOURCE_DIR
set -uo pipefail
native=$(readlink -f "$1")
web=$(readlink -f "$2")
source_dir=$(readlink -f "$3")
source "$source_dir/tests/lib/common.sh"
source "$source_dir/tests/lib/crosscheck.sh"

t_need node
[[ -f $web/velmora.js && -f $web/velmora.wasm ]] || t_skip "no browser build in $web (scripts/build_web.sh)"
[[ -x $native ]] || { echo "FAIL: no native program at $native"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-node.XXXXXX")
t_at_exit 'rm -rf "$work"'
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# The node program under the native program's name, its sheets beside it
# as the replay tests expect of a build folder.
mkdir -p "$work/bin"
printf '#!/bin/sh\nexec node "%s/velmora.js" "$@"\n' "$web" >"$work/bin/velmora"
chmod +x "$work/bin/velmora"
# The build keeps its sheets gzipped for the page: unpacked, they are the
# data the replays read, beside the program and in the data folder below.
data=$work/data
mkdir -p "$data"
cp "$web/map1.txt" "$data/"
for sheet in "$web"/*.bmp.gz; do
  name=$(basename "$sheet" .gz)
  gzip -dc "$sheet" >"$data/$name"
  cp "$data/$name" "$work/bin/"
done
cp -r "$web/sound" "$data/"
cp -r "$web/sound" "$work/bin/"
for test in replay_scripts replay_frames replay_errors replay_audio timedemo; do
  if out=$(bash "$source_dir/tests/${test}_test.sh" "$work/bin/velmora" "$source_dir" 2>&1); then
    echo "ok: tests/${test}_test.sh under node ($(grep -c '^ok' <<<"$out") checks)"
  else
    fail "tests/${test}_test.sh under node:"$'\n'"$out"
  fi
done

scripts=("$source_dir"/tests/crosscheck/*.txt "$source_dir"/data/demos/*.txt)
for script in "$source_dir"/tests/replay/*.txt; do
  [[ $(basename "$script") != stage.txt ]] && scripts+=("$script")
done
frames=0
for script in "${scripts[@]}"; do
  name=$(basename "$(dirname "$script")")-$(basename "$script" .txt)
  dir=$work/$name
  for side in native node; do
    problem=$(crosscheck_prepare "$script" "$dir/$side" "$data") || { fail "$problem"; continue 2; }
    (cd "$dir/$side" && ls -A) >"$dir/$side.inputs"
  done
  (cd "$dir/native" && "$native" --replay script.txt --audio track.wav >../native.out 2>../native.err; echo $? >../native.status)
  (cd "$dir/node" && node "$web/velmora.js" --replay script.txt --audio track.wav >../node.out 2>../node.err; echo $? >../node.status)
  problem=
  if [[ $(cat "$dir/native.status") != $(cat "$dir/node.status") ]]; then
    problem="exit code $(cat "$dir/node.status") under node, $(cat "$dir/native.status") native: $(head -c 300 "$dir/node.err")"
  elif ! cmp -s "$dir/native.out" "$dir/node.out"; then
    problem="the state lines differ: $(cmp "$dir/native.out" "$dir/node.out" 2>&1 | head -1)"
  elif ! cmp -s "$dir/native.err" "$dir/node.err"; then
    problem="standard error differs: $(diff "$dir/native.err" "$dir/node.err" | head -5)"
  fi
  outputs=$(cd "$dir/native" && ls -A | grep -vxF -f "$dir/native.inputs")
  node_outputs=$(cd "$dir/node" && ls -A | grep -vxF -f "$dir/node.inputs")
  if [[ -z $problem && $outputs != "$node_outputs" ]]; then
    problem="the builds wrote different files: [$outputs] and [$node_outputs]"
  fi
  count=0
  while [[ -z $problem ]] && read -r file; do
    [[ -n $file ]] || continue
    cmp -s "$dir/native/$file" "$dir/node/$file" || problem="$file differs"
    count=$((count + 1))
  done <<<"$outputs"
  if [[ -n $problem ]]; then
    fail "$name: $problem"
  else
    echo "ok: $name: exit $(cat "$dir/native.status"), $(wc -l <"$dir/native.out") state lines, $count files (frames, the sound track) identical"
    frames=$((frames + count))
  fi
done
(( frames > 0 )) || fail "no script wrote a frame: nothing was compared"

# Files that are not plain files in the working folder read as natively:
# a script through process substitution or a FIFO, the stage, a sheet and
# the script through symbolic links, and a FIFO in the stage's place
# refused, not waited on.
special=$work/special
mkdir -p "$special/data" "$special/scripts"
cp "$source_dir/tests/replay/stage.txt" "$special/data/stage.txt"
cp "$web"/*.bmp "$special/data/"
printf 'tick 200\nstate\n' >"$special/scripts/play.txt"
(cd "$special" && ln -s data/stage.txt map1.txt && ln -s scripts/play.txt linked.txt &&
  for sheet in data/*.bmp; do ln -s "$special/$sheet" "$(basename "$sheet")"; done && mkfifo fifo.txt)
mkdir -p "$special/fifo-stage" && mkfifo "$special/fifo-stage/map1.txt"
run_both() {  # NAME FOLDER ARGS: both programs in FOLDER, ARGS (shell words) read anew for each
  local name=$1 folder=$2 args=$3 side status=()
  for side in native node; do
    local program=("$native")
    [[ $side == node ]] && program=(node "$web/velmora.js")
    [[ $name == "a FIFO script" ]] && { printf 'tick 200\nstate\n' >"$folder/fifo.txt" & }
    (cd "$folder" && eval "timeout 60 \"\${program[@]}\" $args" >"$special/$side.out" 2>"$special/$side.err")
    status+=($?)
    wait
  done
  if [[ ${status[0]} != "${status[1]}" ]]; then
    fail "$name: exit ${status[1]} under node, ${status[0]} native: $(head -c 300 "$special/node.err")"
  elif ! cmp -s "$special/native.out" "$special/node.out" || ! cmp -s "$special/native.err" "$special/node.err"; then
    fail "$name: the outputs differ: $(diff "$special/native.out" "$special/node.out" | head -c 300) $(diff "$special/native.err" "$special/node.err" | head -5)"
  else
    echo "ok: $name: exit ${status[0]} and the same bytes under node, $(wc -l <"$special/native.out") state lines"
  fi
}
run_both "process substitution" "$special" "--replay <(printf 'tick 200\\nstate\\n')"
run_both "a FIFO script" "$special" "--replay fifo.txt"
run_both "linked stage, sheets and script" "$special" "--replay linked.txt"
run_both "a FIFO in the stage's place" "$special/fifo-stage" "--replay ../scripts/play.txt"
grep -q '"scene":5' "$special/native.out" && fail "the FIFO stage was read"

(( fails == 0 )) || { echo "$fails check(s) failed"; exit 1; }
echo "PASS: ${#scripts[@]} scripts, $frames frames"
