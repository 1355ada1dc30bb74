#!/usr/bin/env bash
# What the program says and returns when something is wrong: script errors
# (exit 2, naming file and line; the same for --replay, --timedemo and, before
# any window opens, --watch), a failed expect (exit 3), command-line
# errors (exit 2), the missing stage file (its 20 bytes, exit 1), missing
# sheets (said once each; the replay runs on), a sheet smaller than the game
# draws from (said once; the replay runs on as with the whole sheet).
set -u
source "$(dirname "$0")/lib/replay.sh" "$@"
dir=$(stage_dir errors)

# check WHEN NAME EXPECTED_RC STDERR_PATTERN SCRIPT_TEXT: --replay fails so,
# and --timedemo says the very same and ends with the same code. WHEN is
# "load" for a script refused before it runs: --watch refuses it the same
# way, before it needs a display.
check() {
  local when=$1 name=$2 want=$3 pattern=$4 text=$5
  printf '%b' "$text" >"$dir/$name.txt"
  local err rc other_err other_rc mode modes=(--timedemo)
  [ "$when" = load ] && modes+=(--watch)
  err=$(cd "$dir" && "$velmora" --replay "$name.txt" 2>&1 >/dev/null)
  rc=$?
  if [ $rc -ne "$want" ]; then fail "$name: exit $rc, wanted $want ($err)"; return; fi
  if ! grep -qE -- "$pattern" <<<"$err"; then fail "$name: stderr '$err' lacks /$pattern/"; return; fi
  for mode in "${modes[@]}"; do
    other_err=$(cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY "$velmora" "$mode" "$name.txt" 2>&1 >/dev/null)
    other_rc=$?
    if [ $other_rc -ne $rc ] || [ "$other_err" != "$err" ]; then
      fail "$name: $mode exit $other_rc, '$other_err'; --replay exit $rc, '$err'"
      return
    fi
  done
  pass "$name"
}

check load bad 2 '^velmora: bad\.txt:3: unknown command .jump.$' 'tick\n# fine\njump\n'
check load zero-ticks 2 'zero-ticks\.txt:1: count must be a whole number from 1 to 100000000' 'tick 0\n'
check load too-many 2 'too-many\.txt:2: .* add up to more than 100000000' 'tick 99999999\npaint 2\n'
check load extra-word 2 'extra-word\.txt:1: .state. takes no argument' 'state please\n'
check load bad-key 2 'bad-key\.txt:1: unknown key .F13.' 'down F13\n'
check load no-field 2 'no-field\.txt:2: no field .player\.mana. in the state' 'tick\nexpect player.mana 3\n'
check load box-needs-four 2 'box-needs-four\.txt:1: .player\.box. holds 4 numbers, the line gives 1' 'expect player.box 0\n'
check load checked-first 2 'checked-first\.txt:3:' 'tick\nframe checked-first.bmp\ntick -1\n'
check run expect-fails 3 'expect-fails\.txt:2: expect scene 0 failed: the state holds 5' 'tick\nexpect scene 0\nexpect scene 5\n'
check run frame-unwritable 2 'frame-unwritable\.txt:1: cannot write the frame: .*No such file or directory' 'frame no/such/dir/x.bmp\n'

[ -e "$dir/checked-first.bmp" ] && fail "a script with a bad line ran its first commands"

# A frame is written only inside the working folder and only over a regular
# file: what is outside stays as it was.
printf 'keep' >"$work/outside.bmp"
check load frame-up 2 "frame-up\\.txt:2: the frame path '\\.\\./outside\\.bmp' leaves the working folder" \
  'tick\nframe ../outside.bmp\n'
check load frame-absolute 2 "frame-absolute\\.txt:1: the frame path '/.*' is absolute" "frame $work/outside.bmp\\n"
[ "$(cat "$work/outside.bmp")" = keep ] && pass "the file outside is untouched" || fail "a frame wrote outside the folder"
mkfifo "$dir/fifo.bmp"
err=$(cd "$dir" && printf 'frame fifo.bmp\n' | timeout 20 "$velmora" --replay /dev/stdin 2>&1 >/dev/null); rc=$?
[ $rc -eq 2 ] && [ "$err" = "velmora: /dev/stdin:1: cannot write the frame: fifo.bmp: a FIFO, not a regular file" ] &&
  pass "a frame onto a FIFO is refused, not waited on" || fail "a frame onto a FIFO: exit $rc, $err"

# Nothing a run writes takes the place of a file it reads: a frame over a
# sheet, a recording over the stage, a sound track over the script.
cp "$dir/map1.txt" "$work/stage.kept"
cp "$dir/op.bmp" "$work/sheet.kept"
printf 'tick\nframe op.bmp\n' >"$dir/over-sheet.txt"
cp "$dir/over-sheet.txt" "$work/script.kept"
err=$(cd "$dir" && "$velmora" --replay over-sheet.txt 2>&1 >/dev/null); rc=$?
[ $rc -eq 2 ] && [ "$err" = "velmora: over-sheet.txt:2: cannot write the frame: op.bmp: it is the sheet op.bmp, which the frame would destroy" ] &&
  pass "a frame over a sheet is refused" || fail "a frame over a sheet: exit $rc, $err"
err=$(cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY "$velmora" --record ./map1.txt 2>&1 >/dev/null); rc=$?
[ $rc -eq 2 ] && [ "$err" = "velmora: --record ./map1.txt: it is the stage file map1.txt, which writing there would destroy; give another file" ] &&
  pass "a recording over the stage is refused" || fail "a recording over the stage: exit $rc, $err"
err=$(cd "$dir" && "$velmora" --replay over-sheet.txt --audio "$dir/over-sheet.txt" 2>&1 >/dev/null); rc=$?
[ $rc -eq 2 ] && [[ $err == "velmora: --audio $dir/over-sheet.txt: it is the script it replays, "* ]] &&
  pass "a sound track over the script is refused" || fail "a sound track over the script: exit $rc, $err"
cmp -s "$dir/map1.txt" "$work/stage.kept" && cmp -s "$dir/op.bmp" "$work/sheet.kept" && cmp -s "$dir/over-sheet.txt" "$work/script.kept" &&
  pass "the stage, the sheet and the script are as they were" || fail "a file the run reads was written over"

# The script's name is shown escaped in every message, as its lines are.
named=$'\033]0;owned\007\033[2J'
printf 'tick\nexpect scene 0\n' >"$dir/$named.txt"
printf 'frame no/\033[2J/x.bmp\n' >"$dir/$named-frame.txt"
err=$(cd "$dir" && "$velmora" --replay "$named.txt" 2>&1 >/dev/null); rc=$?
[ $rc -eq 3 ] && [ "$err" = 'velmora: \x1b]0;owned\x07\x1b[2J.txt:2: expect scene 0 failed: the state holds 5' ] &&
  pass "a failed expect shows the script's name escaped" || fail "failed expect: exit $rc, $(printf '%q' "$err")"
err=$(cd "$dir" && "$velmora" --replay "$named-frame.txt" 2>&1 >/dev/null); rc=$?
[ $rc -eq 2 ] &&
  [ "$err" = 'velmora: \x1b]0;owned\x07\x1b[2J-frame.txt:1: cannot write the frame: no/\x1b[2J/x.bmp: No such file or directory' ] &&
  pass "a frame that cannot be written shows both paths escaped" || fail "unwritable frame: exit $rc, $(printf '%q' "$err")"

for mode in --replay --timedemo --watch; do
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY "$velmora" "$mode" "$work/none.txt" 2>&1); rc=$?
  [ $rc -eq 2 ] && grep -q 'none.txt: No such file or directory' <<<"$err" && pass "missing script $mode" ||
    fail "missing script $mode: exit $rc, $err"
done

for args in "--bogus" "--replay" "--scale 9" "--scale" "--replay a --record b" "--timedemo" \
  "--timedemo a --replay b" "--replay a --replay b" "--timedemo a --scale 2" "--timedemo a --record b" \
  "--record a --record b" "--scale 2 --scale 3" "--help extra" "--help --help" \
  "--scale 0" "--scale Auto" "--replay a --fullscreen" "--timedemo a --no-autopause" "--replay a --scale auto" \
  "--fullscreen --windowed" "--no-autopause --no-autopause" "--watch" \
  "--watch a --record b" "--watch a --watch b" "--watch a --timedemo b" "--window" "--replay a --window" \
  "--timedemo a --window --window" "--replay a --scale 2"; do
  # shellcheck disable=SC2086
  err=$("$velmora" $args 2>&1 >/dev/null); rc=$?
  lines=$(printf '%s\n' "$err" | wc -l)
  [ $rc -eq 2 ] && [ "$lines" -eq 1 ] && grep -q '^velmora: ' <<<"$err" && pass "option error: $args" ||
    fail "option error '$args': exit $rc, $err"
done
err=$("$velmora" --record "" 2>&1 >/dev/null); rc=$?
[ $rc -eq 2 ] && [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] && grep -q 'empty' <<<"$err" &&
  pass "option error: --record ''" || fail "option error --record '': exit $rc, $err"
out=$("$velmora" --help); rc=$?
[ $rc -eq 0 ] && grep -q -- '--replay FILE' <<<"$out" && pass "--help" || fail "--help: exit $rc"
# Every option and every key the window knows; the web build under node
# has no window and its --help offers only the headless modes.
words=(--scale 'auto' --fullscreen --windowed --autopause --no-autopause --record --replay --timedemo
  --help Space 'arrow keys' 'Z ' 'X ' 'C ' 'P or Pause' F11 Alt+Enter d-pad 'left stick' Start Back
  settings.ini XDG_CONFIG_HOME '\[keys\]')
if grep -q 'under node it runs scripts headless' <<<"$out"; then
  words=(--replay --timedemo --data --help --version)
  grep -qE -- '--scale|--watch|--record' <<<"$out" && fail "--help under node offers a window's options"
fi
for word in "${words[@]}"; do
  grep -q -- "$word" <<<"$out" && pass "--help tells of $word" || fail "--help does not tell of $word"
done

# The stage file cannot be opened: exactly its 20 bytes on standard output.
# The build folder's program finds the data beside itself: a copy of it in
# a folder of its own has none to find.
alone="$work/alone"; mkdir -p "$alone"
cp "$velmora" "$alone/velmora"
empty="$work/empty"; mkdir -p "$empty"
printf 'state\n' >"$empty/s.txt"
expected="$work/expected"
t_stage_message "$expected"
# --watch too, before it needs a display.
for mode in --replay --timedemo --watch; do
  (cd "$empty" && env -u DISPLAY -u WAYLAND_DISPLAY "$alone/velmora" "$mode" s.txt >"$empty/out" 2>"$empty/err"); rc=$?
  if [ $rc -eq 1 ] && cmp -s "$empty/out" "$expected" && grep -q 'map1.txt.*No such file' "$empty/err"; then
    pass "missing stage file $mode"
  else
    fail "missing stage file $mode: exit $rc, stdout $(xxd -p "$empty/out"), stderr $(cat "$empty/err")"
  fi
done
mkdir "$empty/map1.txt"
(cd "$empty" && "$velmora" --replay s.txt >"$empty/out" 2>"$empty/err"); rc=$?
[ $rc -eq 1 ] && cmp -s "$empty/out" "$expected" && grep -q 'Is a directory' "$empty/err" &&
  pass "stage path is a directory" || fail "stage path is a directory: exit $rc $(cat "$empty/err")"

# A FIFO where the stage should be is refused at once, not waited on.
fifostage="$work/fifostage"; mkdir -p "$fifostage"
mkfifo "$fifostage/map1.txt"
(cd "$fifostage" && timeout 20 "$velmora" --replay "$empty/s.txt" >"$fifostage/out" 2>"$fifostage/err"); rc=$?
[ $rc -eq 1 ] && cmp -s "$fifostage/out" "$expected" && grep -q 'map1.txt": a FIFO, not a regular file' "$fifostage/err" &&
  pass "a FIFO stage is refused" || fail "a FIFO stage: exit $rc, $(cat "$fifostage/err")"
# A script may come through a FIFO; one with no writer reads as empty
# rather than holding the start for ever.
mkfifo "$work/script-fifo"
(cd "$dir" && timeout 20 "$velmora" --replay "$work/script-fifo" >"$work/fifo.out" 2>&1); rc=$?
[ $rc -eq 0 ] && [ ! -s "$work/fifo.out" ] && pass "a script FIFO with no writer" ||
  fail "a script FIFO with no writer: exit $rc, $(head -c 300 "$work/fifo.out")"

# Sheets missing: said once each on standard error, and the replay runs on.
nosheets="$work/nosheets"; mkdir -p "$nosheets"
cp "$source_dir/tests/replay/stage.txt" "$nosheets/map1.txt"
printf 'tick 3\nexpect openingCount 3\n' >"$nosheets/s.txt"
err=$(cd "$nosheets" && "$velmora" --replay s.txt 2>&1 >/dev/null); rc=$?
count=$(grep -c 'cannot load sheet' <<<"$err")
[ $rc -eq 0 ] && [ "$count" -eq 3 ] && grep -q 'op.bmp: No such file or directory' <<<"$err" &&
  pass "missing sheets" || fail "missing sheets: exit $rc, $err"
# A sheet smaller than the game draws from: said once, and the replay runs on
# as with the whole sheet, to the same exit code and state lines, whether the
# sheets are only checked (no frame) or decoded (a frame written).
source "$source_dir/tests/lib/crosscheck.sh"
small=$(stage_dir small); whole=$(stage_dir whole)
mkdir -p "$work/small-run" "$work/whole-run"
crosscheck_crop_bmp "$whole/Tavrin.bmp" "$small/Tavrin.bmp" 48 || fail "cannot make a small hero sheet"
said="velmora: sheet $small/Tavrin.bmp is 384 x 48 pixels, smaller than the 384 x 480 the game draws from; what lies outside it is not drawn"
printf 'tick 75\ndown SPACE\ntick 3\nstate\ntick 120\nstate\n' >"$work/play.txt"
printf 'tick 75\ndown SPACE\ntick 80\nframe play.bmp\nstate\nexpect scene 1\n' >"$work/play-frame.txt"
for script in play play-frame; do
  expected=$(cd "$work/whole-run" && "$velmora" --data "$whole" --replay "$work/$script.txt" 2>"$work/whole.err"); whole_rc=$?
  out=$(cd "$work/small-run" && "$velmora" --data "$small" --replay "$work/$script.txt" 2>"$work/small.err"); rc=$?
  if [ $rc -ne $whole_rc ] || [ "$out" != "$expected" ] || [ -z "$expected" ]; then
    fail "a small sheet, $script: exit $rc and $(wc -l <<<"$out") state lines; the whole sheet: exit $whole_rc, $(wc -l <<<"$expected")"
  elif [ "$(cat "$work/small.err")" != "$said" ] || [ -s "$work/whole.err" ]; then
    fail "a small sheet, $script: said '$(cat "$work/small.err")'; the whole sheet: '$(cat "$work/whole.err")'"
  else
    pass "a small sheet is said once, $script: exit $rc, the state lines as with the whole sheet"
  fi
done
if cmp -s "$work/small-run/play.bmp" "$work/whole-run/play.bmp"; then
  fail "the small sheet's frame is the whole sheet's: nothing it draws from lies outside it"
else
  pass "the small sheet's frame lacks what lies outside it"
fi
# Endless input is refused at its first overlong line, not read until
# memory runs out; what a script holds is shown escaped.
err=$(cd "$dir" && timeout 20 "$velmora" --replay /dev/zero 2>&1 >/dev/null); rc=$?
[ $rc -eq 2 ] && [ "$err" = "velmora: /dev/zero:1: the line is longer than 65536 bytes, the most a script line may be" ] &&
  pass "--replay /dev/zero" || fail "--replay /dev/zero: exit $rc, $err"
printf 'tick\n\033]0;owned\007\033[2J\n' >"$dir/escapes.txt"
err=$(cd "$dir" && "$velmora" --replay escapes.txt 2>&1 >/dev/null); rc=$?
[ $rc -eq 2 ] && [ "$err" = "velmora: escapes.txt:2: unknown command '\x1b]0;owned\x07\x1b[2J'" ] &&
  pass "escape sequences shown escaped" || fail "escape sequences: exit $rc, $(printf '%q' "$err")"

# Standard output that fails is a failure: exit 5, said on standard error.
printf 'state\ntick\nstate\n' >"$dir/two-states.txt"
output_fails() {  # NAME: the run just made
  if [ "$rc" -eq 5 ] && grep -q 'cannot write the state lines' "$work/out.err"; then pass "$1"; else
    fail "$1: exit $rc, $(cat "$work/out.err")"
  fi
}
(cd "$dir" && "$velmora" --replay two-states.txt >/dev/full 2>"$work/out.err"); rc=$?
output_fails "state lines onto /dev/full"
(cd "$dir" && "$velmora" --replay two-states.txt >&- 2>"$work/out.err"); rc=$?
output_fails "state lines with standard output closed"
# Closed standard output must not be taken by the next file opened.
printf 'frame closed.bmp\nstate\n' >"$dir/closed.txt"
(cd "$dir" && "$velmora" --replay closed.txt >&- 2>"$work/out.err"); rc=$?
output_fails "a frame written with standard output closed"
[ "$(head -c 2 "$dir/closed.bmp")" = BM ] && [ "$(stat -c %s "$dir/closed.bmp")" -eq 921654 ] ||
  fail "the frame written with standard output closed is not a 640x480 BMP alone"
# A reader that goes away (| head -c1) is the same failure, said in one line.
for ((i = 0; i < 3000; i++)); do echo state; done >"$dir/many-states.txt"
(cd "$dir" && "$velmora" --replay many-states.txt 2>"$work/out.err" | head -c1 >/dev/null; exit "${PIPESTATUS[0]}"); rc=$?
output_fails "state lines into | head -c1"
[ "$(wc -l <"$work/out.err")" -eq 1 ] || fail "| head -c1: more than one line: $(cat "$work/out.err")"
"$velmora" --help >/dev/full 2>"$work/out.err"; rc=$?
[ $rc -eq 5 ] && pass "--help onto /dev/full" || fail "--help onto /dev/full: exit $rc"
tiny="$work/tiny"; mkdir -p "$tiny"
if mount -t tmpfs -o size=4k tmpfs "$tiny" 2>/dev/null; then
  printf 'state\ntick\nstate\n' >"$dir/states.txt"
  (cd "$dir" && "$velmora" --replay states.txt >"$tiny/out" 2>"$work/out.err"); rc=$?
  output_fails "state lines onto a full disk"
  rm -f "$tiny/out"
  # A frame or a sound track that the disk cannot take whole is said, and
  # no file cut short is left behind to be taken for one.
  printf 'tick 20\nframe full.bmp\n' >"$dir/frame-full.txt"
  printf 'tick 20\n' >"$dir/track-full.txt"
  while IFS='|' read -r name want args; do
    # shellcheck disable=SC2086  # the arguments are words
    err=$(cd "$tiny" && "$velmora" --data "$dir" $args 2>&1 >/dev/null); rc=$?
    if [ $rc -ne "$want" ] || [ -z "$err" ]; then
      fail "$name onto a full disk: exit $rc, '$err'"
    elif [ -n "$(ls -A "$tiny")" ]; then
      fail "$name onto a full disk left $(ls -l "$tiny")"
    else
      pass "$name onto a full disk: said, nothing left"
    fi
    rm -f "$tiny"/*
  done <<CASES
a frame|2|--replay $dir/frame-full.txt
a sound track|5|--replay $dir/track-full.txt --audio full.wav
CASES
  umount "$tiny"
else
  echo "skip: a full disk (cannot mount a small tmpfs here; needs root)"
fi
finish
