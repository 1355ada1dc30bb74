#!/usr/bin/env bash
# How the window program fails, all without a display: a missing stage file
# gives the game's 20-byte message and exit code 1 before any display is
# needed; no display, or one that does not answer, gives one clear line
# and a failing exit code rather than an invisible window; a
# recording that cannot be written gives exit code 2 before any window.
# Usage: bash window_failure_test.sh PATH_TO_velmora SOURCE_DIR
set -u
VELMORA=$1
. "$2/tests/lib/xvfb.sh"

# Nothing here may find a display, whatever the environment has.
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
run() {  # run DIR ARGS...: the game in DIR, bounded in time
  local dir=$1
  shift
  (cd "$dir" && exec timeout 20 "$VELMORA" "$@") >"$VT_TMP/out" 2>"$VT_TMP/err"
}

# The build folder's program finds the data beside itself: a copy of it in
# a folder of its own has none to find.
mkdir "$VT_TMP/empty" "$VT_TMP/alone"
cp "$VELMORA" "$VT_TMP/alone/velmora"
(cd "$VT_TMP/empty" && exec timeout 20 "$VT_TMP/alone/velmora") >"$VT_TMP/out" 2>"$VT_TMP/err"
code=$?
t_stage_message "$VT_TMP/message"
[ "$code" -eq 1 ] || vt_fail "a missing stage file gave exit code $code, not 1"
cmp -s "$VT_TMP/out" "$VT_TMP/message" ||
  vt_fail "a missing stage file printed $(od -An -tx1 "$VT_TMP/out" | head -c 200), not the 20-byte message"

mkdir "$VT_TMP/stage"
cp "$2/data/map1.txt" "$VT_TMP/stage/map1.txt"
no_display() {  # no_display WHAT: the run just made found no display
  [ "$code" -ne 0 ] || vt_fail "$1: the game exited 0"
  [ "$code" -ne 124 ] || vt_fail "$1: the game ran on (with an invisible window?) until stopped"
  [ "$(wc -l <"$VT_TMP/err")" -eq 1 ] || vt_fail "$1: the game said: $(cat "$VT_TMP/err")"
  grep -qi "display" "$VT_TMP/err" || vt_fail "$1: the message does not say so: $(cat "$VT_TMP/err")"
  [ ! -s "$VT_TMP/out" ] || vt_fail "$1: the game printed on standard output"
}
run "$VT_TMP/stage"
code=$?
no_display "DISPLAY unset"
[ "$(cat "$VT_TMP/err")" = "velmora: cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)" ] ||
  vt_fail "with no display named, the game said: $(cat "$VT_TMP/err")"
for n in $(seq 250 349); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
done
DISPLAY=":$n" run "$VT_TMP/stage"
code=$?
no_display "DISPLAY=:$n, where no server runs"

run "$VT_TMP/stage" --record "$VT_TMP/no/such/folder/session.txt"
code=$?
[ "$code" -eq 2 ] || vt_fail "a recording that cannot be opened gave exit code $code, not 2"
if [ "$(wc -l <"$VT_TMP/err")" -ne 1 ] || ! grep -q "no/such/folder/session.txt" "$VT_TMP/err"; then
  vt_fail "a recording that cannot be opened was reported as: $(cat "$VT_TMP/err")"
fi
run "$VT_TMP/stage" --record ""
code=$?
[ "$code" -eq 2 ] && [ "$(wc -l <"$VT_TMP/err")" -eq 1 ] && grep -q "empty" "$VT_TMP/err" ||
  vt_fail "--record '' gave exit code $code and: $(cat "$VT_TMP/err")"

# A start that fails leaves an existing recording as it was, and makes none.
printf '# an earlier session\nclock 5\ntick 3\n' >"$VT_TMP/old.txt"
cp "$VT_TMP/old.txt" "$VT_TMP/old.orig"
for where in empty stage; do
  run "$VT_TMP/$where" --record "$VT_TMP/old.txt"
  code=$?
  [ "$code" -eq 1 ] || vt_fail "--record with the start failing in $where gave exit code $code"
  cmp -s "$VT_TMP/old.txt" "$VT_TMP/old.orig" || vt_fail "a failed start ($where) changed the recording: $(head -c 200 "$VT_TMP/old.txt")"
  run "$VT_TMP/$where" --record "$VT_TMP/$where-new.txt"
  [ ! -e "$VT_TMP/$where-new.txt" ] || vt_fail "a failed start ($where) made a recording file"
done
echo "PASS: stage file, display and recording failures"
