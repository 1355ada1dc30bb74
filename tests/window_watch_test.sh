#!/usr/bin/env bash
# Watching a recording in the window, as a viewer does:
#  - the sample demo plays at game speed with its tick in the title; paused
#    with Space at tick N it shows exactly the replay's frame at tick N, and
#    each '.' steps one tick and its frame;
#  - with Right held it runs to its end in less than a quarter of its game
#    time; the last frame stays until the window is closed, with exit code 0;
#  - a failed expect is shown in the title and on standard error as
#    --replay says it, and Escape or closing then ends with --replay's exit
#    code; frame lines write nothing, said once;
#  - --scale 2 doubles the window and every pixel; --fullscreen fills the
#    screen with the frame centred, and F11 gives the window back;
#  - a window destroyed under the watch is said in one line, exit code 1;
#  - a stage gone during the watch ends it at its first play frame with the
#    game's message and exit code 1, as a replay ends.
# Usage: bash window_watch_test.sh PATH_TO_velmora SOURCE_DIR
set -u
VELMORA=$1
source_dir=$2
. "$source_dir/tests/lib/xvfb.sh"
vt_need import compare convert identify

demo="$source_dir/data/demos/stage-clear.txt"
VT_TITLE='^Velmora .* / [0-9]+'

title() { xdotool getwindowname "$VT_WINDOW" 2>/dev/null; }
# The tick the title shows, and the script's total.
shown_tick() { title | sed -nE 's|.* ([0-9]+) / [0-9]+.*|\1|p'; }
shown_total() { title | sed -nE 's|.* [0-9]+ / ([0-9]+).*|\1|p'; }
wait_title() {  # wait_title PATTERN SECONDS
  _title_matches() { title | grep -qE "$1"; }
  vt_poll "$2" _title_matches "$1" || vt_fail "the title never matched /$1/; it is '$(title)'"
}

# picture_is NAME TICK [SCALE [X Y BACKGROUND]]: the window shows the frame
# that --replay composes after the demo's first TICK ticks, magnified SCALE
# times at X,Y (default: the top-left corner), BACKGROUND (white) around it.
picture_is() {
  local name=$1 tick=$2 scale=${3:-1} x=${4:-0} y=${5:-0} background=${6:-white} dir="$VT_TMP/$1" diff
  mkdir -p "$dir"
  import -window "$VT_WINDOW" "png:$dir/shot.png" || vt_fail "import could not take a screenshot"
  awk -v n="$tick" '
    ($1 == "tick" || $1 == "timer") {
      c = NF >= 2 ? $2 + 0 : 1
      if (done + c >= n) { if (n > done) print $1 " " n - done; exit }
      done += c
    }
    { print }' "$demo" >"$dir/script.txt"
  printf 'frame frame.bmp\n' >>"$dir/script.txt"
  vt_replay_in "$dir" script.txt >/dev/null 2>"$dir/replay.err" ||
    vt_fail "$name: the replay to tick $tick failed: $(head -n 3 "$dir/replay.err")"
  local size
  size=$(identify -format '%wx%h' "$dir/shot.png")
  convert -size "$size" "xc:$background" \( "$dir/frame.bmp" -sample "$((scale * 100))%" \) \
    -gravity northwest -geometry "+$x+$y" -composite "png:$dir/expected.png" || vt_fail "convert failed"
  diff=$(compare -metric AE "$dir/shot.png" "$dir/expected.png" null: 2>&1)
  [ "$diff" = 0 ] || vt_fail "$name: at tick $tick the window differs from the replay's frame in $diff pixels"
}

VT_SCREEN=2400x1800
vt_start_display

# --- pause and step ----------------------------------------------------
vt_start_game --watch "$demo" --scale 2
[ "$(vt_client_size)" = 1280x960 ] || vt_fail "--scale 2 gave a client area of $(vt_client_size)"
vt_focus
total=$(awk '($1 == "tick" || $1 == "timer") {n += NF >= 2 ? $2 : 1} END {print n}' "$demo")
[ "$(shown_total)" = "$total" ] || vt_fail "the title '$(title)' does not give the demo's $total ticks"
# The name a desktop shows, in UTF-8 whatever the locale: its dashes too.
net_name=$(xprop -id "$VT_WINDOW" _NET_WM_NAME)
[[ $net_name == '_NET_WM_NAME(UTF8_STRING) = "Velmora — '*" / $total\"" ]] ||
  vt_fail "the window's _NET_WM_NAME is $net_name"
_in_play() { [ "$(shown_tick)" -ge 400 ]; }
vt_poll 30 _in_play || vt_fail "the demo did not reach tick 400; the title is '$(title)'"
xdotool key space
wait_title ' paused$' 10
tick=$(shown_tick)
sleep 0.3
[ "$(shown_tick)" = "$tick" ] || vt_fail "paused at $tick, the demo went on to $(shown_tick)"
picture_is paused "$tick" 2
xdotool key period period period
_stepped() { [ "$(shown_tick)" -eq $((tick + 3)) ]; }
vt_poll 10 _stepped || vt_fail "three steps from $tick led to $(shown_tick)"
picture_is stepped $((tick + 3)) 2
vt_close_and_wait 15
[ "$VT_EXIT" -eq 0 ] || vt_fail "closing the watched demo midway gave exit code $VT_EXIT"

# --- fullscreen, and F11 back to the window ------------------------------
vt_start_game --watch "$demo" --fullscreen
[ "$(vt_client_size)" = 2400x1800 ] || vt_fail "--fullscreen gave a client area of $(vt_client_size)"
vt_focus
_past_opening() { [ "$(shown_tick)" -ge 100 ]; }
vt_poll 30 _past_opening || vt_fail "the demo did not reach tick 100; the title is '$(title)'"
xdotool key space
wait_title ' paused$' 10
tick=$(shown_tick)
picture_is fullscreen "$tick" 3 240 180 black
xdotool key F11
_windowed() { [ "$(vt_client_size)" = 640x480 ]; }
vt_poll 10 _windowed || vt_fail "F11 left a client area of $(vt_client_size)"
sleep 0.3
[ "$(shown_tick)" = "$tick" ] || vt_fail "F11 moved the paused demo from $tick to $(shown_tick)"
picture_is windowed "$tick"
vt_close_and_wait 15

# --- fast forward to the end -------------------------------------------
vt_start_game --watch "$demo"
started=$(date +%s.%N)
vt_focus
xdotool keydown Right
_ended() { title | grep -qE ' end$'; }
vt_poll 60 _ended || { xdotool keyup Right; vt_fail "the demo did not end; the title is '$(title)'"; }
ended=$(date +%s.%N)
xdotool keyup Right
awk -v s="$started" -v e="$ended" -v n="$total" 'BEGIN { exit !(e - s < n * 0.017 / 4) }' ||
  vt_fail "with Right held the demo of $total ticks took $(awk -v s="$started" -v e="$ended" 'BEGIN {print e - s}') s"
[ "$(shown_tick)" = "$total" ] || vt_fail "the demo ended at tick $(shown_tick) of $total"
sleep 0.5
kill -0 "$VT_GAME_PID" 2>/dev/null || vt_fail "the window did not stay open at the end"
picture_is end "$total"
vt_close_and_wait 15
[ "$VT_EXIT" -eq 0 ] || vt_fail "the demo watched to its end gave exit code $VT_EXIT"

# --- a script that fails midway ---------------------------------------
# watch_fails NAME SCRIPT_TEXT TITLE_END HOW [ARGS...]: --replay fails on the
# script; the watch shows the failure at the end of its title, says on
# standard error exactly what --replay says, and when ended HOW (escape or
# close) exits with --replay's code.
watch_fails() {
  local name=$1 text=$2 title_end=$3 how=$4 script="$VT_TMP/$1.txt" replay_rc rc
  shift 4
  printf '%b' "$text" >"$script"
  (cd "$VT_RUN_DIR" && "$VELMORA" --replay "$script") >/dev/null 2>"$VT_TMP/replay.err"
  replay_rc=$?
  [ "$replay_rc" -ne 0 ] || vt_fail "$name: --replay ran the failing script to its end"
  vt_start_game --watch "$script" "$@"
  vt_focus
  wait_title "$title_end\$" 15
  if [ "$how" = escape ]; then
    xdotool key Escape
    vt_wait_exit 15 "$name: Escape did not end the watch"
    rc=$VT_EXIT
  else
    vt_close_and_wait 15
    rc=$VT_EXIT
  fi
  [ "$rc" -eq "$replay_rc" ] || vt_fail "$name: the watch ended with exit code $rc, --replay with $replay_rc"
  cmp -s "$VT_TMP/replay.err" "$VT_TMP/game.err" ||
    vt_fail "$name: --watch said '$(cat "$VT_TMP/game.err")', --replay '$(cat "$VT_TMP/replay.err")'"
}
watch_fails expect 'tick 30\nexpect scene 5\ntick 40\nexpect scene 5\ntick 50\n' \
  ' 70 / 120 — line 4: expect scene 5 failed: the state holds 0' escape --scale 2
# --- frames are not written -------------------------------------------
# Watching is looking: a shared script's frame lines write nothing (said
# once), and the script plays to its end.
skipped="$VT_TMP/skips"
mkdir -p "$skipped"
printf 'tick 20\nframe skipped-1.bmp\ntick 5\nframe skipped-2.bmp\n' >"$skipped/frames.txt"
vt_link_data "$skipped"
VT_RUN_DIR=$skipped vt_start_game --watch frames.txt
wait_title ' end$' 15
vt_close_and_wait 15
[ "$VT_EXIT" -eq 0 ] || vt_fail "the watch of a script with frames ended with exit code $VT_EXIT"
ls "$skipped"/skipped-*.bmp >/dev/null 2>&1 && vt_fail "the watch wrote a frame: $(ls "$skipped")"
[ "$(grep -v '^velmora stats:' "$VT_TMP/game.err")" = "velmora: watching writes no frames; the script's frame lines are skipped" ] ||
  vt_fail "the watch said: $(cat "$VT_TMP/game.err")"

# --- the window destroyed under the watch ---------------------------------
# As in play: one line of ours, not Xlib's report, and exit code 1.
vt_start_game --watch "$demo"
wait_title ' [1-9][0-9]* / ' 15
xdotool windowclose "$VT_WINDOW"
vt_wait_exit 15 "destroying the window did not end the watch"
rc=$VT_EXIT
[ "$rc" -eq 1 ] || vt_fail "the watch whose window was destroyed ended with exit code $rc, not 1"
[ "$(grep -vc '^velmora stats:' "$VT_TMP/game.err")" -eq 1 ] && grep -q '^velmora: lost the display: ' "$VT_TMP/game.err" ||
  vt_fail "the watch whose window was destroyed said: $(cat "$VT_TMP/game.err")"

# --- the stage gone during the watch ----------------------------------------
# The first play frame reads it again: the watch ends there as a replay
# does, with the game's message and exit code 1, and the window goes.
gone="$VT_TMP/gone"
mkdir "$gone"
vt_link_data "$gone"
rm "$gone/map1.txt"
cp "$VT_RUN_DIR/map1.txt" "$gone/map1.txt"
printf 'tick 70\ndown SPACE\nup SPACE\ntick 80\n' >"$gone/play.txt"
VT_RUN_DIR=$gone vt_start_game --watch play.txt
rm "$gone/map1.txt"
vt_wait_exit 15 "the watch did not end when its stage went"
rc=$VT_EXIT
[ "$rc" -eq 1 ] || vt_fail "the watch whose stage went ended with exit code $rc, not 1"
t_stage_message "$VT_TMP/stage_message"
cmp -s "$VT_TMP/game.out" "$VT_TMP/stage_message" || vt_fail "the watch whose stage went printed: $(xxd -p "$VT_TMP/game.out")"
[ "$(grep -v '^velmora stats:' "$VT_TMP/game.err")" = 'velmora: cannot open the stage file "map1.txt": No such file or directory' ] ||
  vt_fail "the watch whose stage went said: $(cat "$VT_TMP/game.err")"

echo "PASS: watched at game speed, paused and stepped frames, fullscreen and F11, fast forward to the end, a failed expect, frames not written, a destroyed window, the stage gone"
