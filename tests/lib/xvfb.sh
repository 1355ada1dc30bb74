# shellcheck shell=bash disable=SC2317  # (helpers run through vt_poll look unreachable)
# Shared by the window tests, sourced after `set -u`: a private X server
# with a window manager, the game under test, all torn down on exit whatever
# happens (VT_KEEP_FILES=1 keeps its files for a look), and helpers that
# read the game's --record file, which tells how far the live game has got:
# it is written at every key event and at least every VT_RECORD_LAG ticks
# and paints.
#
# The sourcing script sets VELMORA (the binary) and may set VT_RUN_DIR (the
# game's working directory; default: the current one, the build directory).

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

case $VELMORA in
  /*) ;;
  *) VELMORA="$PWD/$VELMORA" ;;
esac

# Leaks stay checked in a sanitizer build, but for the one library that
# SDL reaches and that keeps memory of its own until exit (lsan.supp).
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp:print_suppressions=0"

# The test machines have no sound card: the window tests play into SDL's
# dummy audio driver, unless a test names its own (window_sound_test.sh).
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# How many ticks and paints the recording may be behind the screen.
VT_RECORD_LAG=15

VT_TMP=$(mktemp -d "${TMPDIR:-/tmp}/velmora-window.XXXXXX")
# The game's settings and the state it keeps between runs are the test's
# own: none of the user's, none left from another test. Scale 1 unless a
# test says otherwise, since a window without one takes the largest that
# fits the screen; and no keys over the title, so that every screenshot is
# a frame of the replay.
export XDG_CONFIG_HOME="$VT_TMP/config"
mkdir -p "$XDG_CONFIG_HOME/velmora"
printf 'scale = 1\ntitle-keys = no\n' >"$XDG_CONFIG_HOME/velmora/settings.ini"
VT_RUN_DIR=${VT_RUN_DIR:-$PWD}
VT_WM_PID=
VT_GAME_PID=
VT_WINDOW=

vt_fail() {
  echo "FAIL: $*" >&2
  if [ -s "$VT_TMP/game.err" ]; then
    echo "--- the game's standard error:" >&2
    tail -n 20 "$VT_TMP/game.err" >&2
  fi
  exit 1
}

vt_skip() { t_skip "$@"; }
vt_need() { t_need "$@"; }
vt_stop() { t_stop "$@"; }

vt_cleanup() {
  t_stop "$VT_GAME_PID"
  t_stop "$VT_WM_PID"
  if [ -n "${VT_KEEP_FILES:-}" ]; then
    echo "files kept in $VT_TMP" >&2
  else
    rm -rf "$VT_TMP"
  fi
}
# Registered before the display starts: the game and the window manager
# end before their X server.
t_at_exit vt_cleanup

# vt_poll SECONDS COMMAND... : runs COMMAND every 50 ms until it succeeds;
# fails when SECONDS pass first.
vt_poll() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# Starts Xvfb on a free display from :90 up (low numbers belong to desktops,
# and SDL falls back to :0), and openbox on it, so that wmctrl can close
# windows as a desktop does. The screen is VT_SCREEN (WIDTHxHEIGHT) and
# VT_DEPTH bits deep when set.
vt_start_display() {
  vt_need Xvfb openbox wmctrl xdotool xwininfo
  t_start_xvfb "${VT_SCREEN:-2400x1800}x${VT_DEPTH:-24}" "$VT_TMP/xvfb.log"
  openbox --sm-disable >"$VT_TMP/openbox.log" 2>&1 &
  VT_WM_PID=$!
  vt_poll 20 wmctrl -m >/dev/null 2>&1 || vt_fail "openbox did not start on $DISPLAY"
}

# vt_start_game ARGS... : runs the game in VT_RUN_DIR and waits for its one
# visible window, whose id it leaves in VT_WINDOW. VT_TITLE, a regular
# expression, is the title looked for (default: exactly Velmora).
vt_start_game() {
  (cd "$VT_RUN_DIR" && exec "$VELMORA" "$@") >"$VT_TMP/game.out" 2>"$VT_TMP/game.err" &
  VT_GAME_PID=$!
  local deadline=$((SECONDS + 30)) ids
  while :; do
    kill -0 "$VT_GAME_PID" 2>/dev/null || vt_fail "the game ended before showing a window"
    ids=$(xdotool search --onlyvisible --name "${VT_TITLE:-^Velmora\$}" 2>/dev/null)
    [ -n "$ids" ] && break
    [ "$SECONDS" -lt "$deadline" ] || vt_fail "no window titled Velmora appeared"
    sleep 0.05
  done
  [ "$(printf '%s\n' "$ids" | wc -l)" -eq 1 ] || vt_fail "more than one Velmora window: $ids"
  VT_WINDOW=$ids
}

# Gives the window the keyboard, as a click on it would.
vt_focus() {
  _vt_has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$VT_WINDOW" ]; }
  _vt_has_focus && return 0
  wmctrl -i -a "$VT_WINDOW"
  vt_poll 10 _vt_has_focus || vt_fail "the window did not get the keyboard focus"
}

# vt_client_place: the client area's top-left corner on the screen as X,Y.
vt_client_place() {
  xwininfo -id "$VT_WINDOW" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4} END {print x "," y}'
}

# vt_client_size: the window's client area as WIDTHxHEIGHT.
vt_client_size() {
  xwininfo -id "$VT_WINDOW" | awk '/^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print w "x" h}'
}

# vt_close_and_wait SECONDS: closes the window as the desktop's close button
# does and leaves the game's exit code in VT_EXIT.
vt_close_and_wait() {
  wmctrl -c Velmora || vt_fail "wmctrl found no window to close"
  vt_wait_exit "$1" "the game did not end within $1 s of closing its window"
}

# vt_wait_exit SECONDS MESSAGE: waits for the game to end, failing with
# MESSAGE when it has not within SECONDS, and leaves its exit code in VT_EXIT.
vt_wait_exit() {
  _vt_game_gone() { ! kill -0 "$VT_GAME_PID" 2>/dev/null; }
  vt_poll "$1" _vt_game_gone || vt_fail "$2"
  wait "$VT_GAME_PID"
  # shellcheck disable=SC2034  # read by the test scripts
  VT_EXIT=$?
  VT_GAME_PID=
}

# --- reading a recording ------------------------------------------------

# vt_count FILE WORDS... : the sum of N over the `WORD N` lines of FILE for the
# given words (tick, timer, paint).
vt_count() {
  local file=$1
  shift
  # Before the game has made it, nothing is recorded yet.
  [ -e "$file" ] || { echo 0; return; }
  awk -v words=" $* " 'index(words, " " $1 " ") && NF == 2 {n += $2} END {print n + 0}' "$file"
}

# vt_presents FILE: frames shown after the first: one for each tick with its
# paint, for each extra paint and for each new game's first frame.
vt_presents() {
  awk '($1 == "tick" || $1 == "paint") && NF == 2 {n += $2} $1 == "restart" && NF == 1 {n++} END {print n + 0}' "$1"
}

# vt_ticks FILE: ticks of either kind.
vt_ticks() { vt_count "$1" tick timer; }

# vt_ticks_since FILE PATTERN: ticks recorded after the first line matching
# PATTERN (an extended regular expression), or -1 when none matches yet.
vt_ticks_since() {
  [ -e "$1" ] || { echo -1; return; }
  awk -v pattern="$2" '
    seen && ($1 == "tick" || $1 == "timer") && NF == 2 {n += $2}
    !seen && $0 ~ pattern {seen = 1}
    END {print seen ? n + 0 : -1}' "$1"
}

# vt_wait_ticks FILE N [PATTERN]: waits until N ticks are recorded (after the
# first line matching PATTERN, when given).
vt_wait_ticks() {
  local file=$1 want=$2 pattern=${3:-}
  _vt_enough() {
    if [ -n "$pattern" ]; then
      [ "$(vt_ticks_since "$file" "$pattern")" -ge "$want" ]
    else
      [ "$(vt_ticks "$file")" -ge "$want" ]
    fi
  }
  local after=
  [ -z "$pattern" ] || after=" after the line $pattern"
  vt_poll 30 _vt_enough || vt_fail "the game did not reach $want ticks$after in time"
}

# vt_wait_line FILE PATTERN: waits until a line of FILE matches PATTERN.
vt_wait_line() {
  vt_poll 15 grep -qE "$2" "$1" || vt_fail "no line '$2' was recorded in time"
}

# vt_enter_play FILE: takes the game just started with --record FILE past
# the opening, presses Space on the title and waits out the ready screen.
vt_enter_play() {
  vt_wait_ticks "$1" 80  # past the opening, on the title
  xdotool key space
  vt_wait_line "$1" '^down SPACE$'
  vt_wait_line "$1" '^up SPACE$'
  vt_wait_ticks "$1" 80 '^down SPACE$'  # the ready screen lasts 70 ticks
}

# vt_replay_frames RECORDING FIRST LAST DIR: replays the recording up to the
# frame shown LAST, writing every frame shown from FIRST on as DIR/N.bmp,
# where N counts the frames shown after the first paint (0 is the first).
vt_replay_frames() {
  local recording=$1 first=$2 last=$3 dir=$4
  mkdir -p "$dir"
  awk -v first="$first" -v last="$last" -v dir="$dir" '
    BEGIN { p = 0; if (first <= 0) print "frame 0.bmp"; if (last <= 0) exit }
    ($1 == "tick" || $1 == "paint") && NF == 2 {
      n = $2 + 0
      k = first - 1 - p  # frames before the range go in one run
      if (k > n) k = n
      if (k > 0) { print $1 " " k; p += k; n -= k }
      while (n > 0) {
        print $1 " 1"; p++; n--
        print "frame " p ".bmp"
        if (p >= last) exit
      }
      next
    }
    $1 == "restart" && NF == 1 {
      print; p++
      if (p >= first) print "frame " p ".bmp"
      if (p >= last) exit
      next
    }
    { print }' "$recording" >"$dir/script.txt"
  vt_replay_in "$dir" script.txt >/dev/null 2>"$dir/replay.err" ||
    vt_fail "the recording did not replay: $(head -n 3 "$dir/replay.err")"
}

# vt_replay_in DIR SCRIPT: replays SCRIPT in DIR, where the frames it writes
# land (a script writes frames only inside its working folder), with the
# stage and the sheets of VT_RUN_DIR linked in; without them there, as for
# an installed program, it reads its own data folder.
vt_replay_in() {
  vt_link_data "$1"
  (cd "$1" && "$VELMORA" --replay "$2")
}

# vt_link_data DIR: links the stage, the sheets and the sounds of VT_RUN_DIR
# into DIR.
vt_link_data() {
  local file
  for file in map1.txt sound op.bmp Tavrin.bmp $'\u30c1\u30c3\u30d7\u30bb\u30c3\u30c8\uff08\u30d6\u30ea\u30f3\u30c7\uff09.bmp'; do
    [ -e "$VT_RUN_DIR/$file" ] && ln -sfn "$VT_RUN_DIR/$file" "$1/$file"
  done
  return 0
}

# _vt_mask IMAGE [OUT]: paints the VT_MASK rectangle of IMAGE magenta.
_vt_mask() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$VT_MASK"
  convert "$1" -fill magenta -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))" "png:${2:-$1}" ||
    vt_fail "convert could not mask $1"
}

# vt_check_screenshot RECORDING NAME [SCALE [X Y BORDER]]: takes a
# screenshot of the client area and checks that it equals, pixel for pixel,
# one of the frames the replay of the recording shows around that moment:
# magnified SCALE times with its top-left corner at X,Y (default 0,0), BORDER
# (default white) elsewhere. With VT_MASK set to WxH+X+Y, that rectangle of
# the client area is left out of the comparison; with VT_STILL set, the game
# must show no new frame meanwhile, and the screenshot must be the last one.
# With VT_SHOT_FUZZ set (as compare -fuzz takes it), colours that close
# count as equal: a screen of another depth rounds them on the way. With
# VT_SHOT_LEVELS set ("R G B"), the frames' colours are first cut to that
# many levels of red, green and blue, as a screen of few bits shows them.
#
# Another client's screenshot can land between two of the requests that put
# one frame on the screen, and so catch a picture no frame ever was: a
# screenshot that matches nothing is taken again, up to three times in all.
vt_check_screenshot() {
  local attempt
  for attempt in 1 2 3; do
    _vt_check_screenshot_once "$@" && return 0
  done
  vt_fail "$VT_SHOT_MISMATCH"
}

VT_SHOT_MISMATCH=
_vt_check_screenshot_once() {
  local recording=$1 name=$2 scale=${3:-1} x=${4:-0} y=${5:-0} border=${6:-white}
  local dir="$VT_TMP/$name" before after size n diff best=
  vt_need import compare convert identify
  mkdir -p "$dir"
  before=$(vt_presents "$recording")
  # Eight bits a channel, as the frames are: a deeper screen holds the same
  # colours in more bits.
  import -window "$VT_WINDOW" -depth 8 "png:$dir/shot.png" || vt_fail "import could not take a screenshot"
  after=$(vt_presents "$recording")
  local last=$((after + 1 + VT_RECORD_LAG))
  if [ -n "${VT_STILL:-}" ]; then
    # The game shows nothing new (it is paused): the frame on the screen is
    # the last one recorded.
    [ "$after" -eq "$before" ] || vt_fail "$name: frames were shown while the picture should stand still"
    last=$after
  else
    # A frame is on the screen a little before its line is written.
    after=$((after + VT_RECORD_LAG))
    _vt_caught_up() { [ "$(vt_presents "$recording")" -gt "$after" ]; }
    vt_poll 10 _vt_caught_up || vt_fail "the game stopped showing frames"
  fi
  cp "$recording" "$dir/recording.txt"
  vt_replay_frames "$dir/recording.txt" "$before" "$last" "$dir"
  size=$(identify -format '%wx%h' "$dir/shot.png")
  # import takes only what is on the screen.
  [ "$size" = "$(vt_client_size)" ] || vt_fail "$name: the screenshot is $size, the window $(vt_client_size): is it off the screen?"
  for n in $(seq "$before" "$last"); do
    # VT_SHOT_SHRINK=N: the frame is shown at 1/N, each pixel the mean of a block.
    local resize=(-sample "$((scale * 100))%")
    [ -n "${VT_SHOT_SHRINK:-}" ] && resize=(-scale "$((100 / VT_SHOT_SHRINK))%")
    convert -size "$size" "xc:$border" \( "$dir/$n.bmp" "${resize[@]}" \) \
      -gravity northwest -geometry "+$x+$y" -composite "png:$dir/expected.png" || vt_fail "convert failed"
    if [ -n "${VT_SHOT_LEVELS:-}" ]; then
      # shellcheck disable=SC2086  # three numbers
      set -- $VT_SHOT_LEVELS
      convert "$dir/expected.png" -separate \( -clone 0 -posterize "$1" \) \( -clone 1 -posterize "$2" \) \
        \( -clone 2 -posterize "$3" \) -delete 0-2 -combine -depth 8 "png:$dir/expected.png" || vt_fail "convert failed"
    fi
    if [ -n "${VT_MASK:-}" ]; then
      _vt_mask "$dir/expected.png"
      _vt_mask "$dir/shot.png" "$dir/shot-masked.png"
      diff=$(compare -metric AE ${VT_SHOT_FUZZ:+-fuzz "$VT_SHOT_FUZZ"} "$dir/shot-masked.png" "$dir/expected.png" null: 2>&1)
    else
      diff=$(compare -metric AE ${VT_SHOT_FUZZ:+-fuzz "$VT_SHOT_FUZZ"} "$dir/shot.png" "$dir/expected.png" null: 2>&1)
    fi
    [ "$diff" = 0 ] && return 0
    # Large counts come as 1.4476e+06.
    diff=$(awk -v d="$diff" 'BEGIN { if (d + 0 > 0) printf "%d", d + 0; else print "error: " d }')
    case $diff in
      error*) vt_fail "compare failed: $diff" ;;
    esac
    if [ -z "$best" ] || [ "$diff" -lt "$best" ]; then best=$diff; fi
  done
  VT_SHOT_MISMATCH="$name: the screenshot ($size) equals none of the replay's frames $before..$last (fewest differing pixels: $best)"
  return 1
}
