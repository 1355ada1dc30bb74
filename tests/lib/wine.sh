# Shared setup of the Win32 tests, sourced by tests/wine_*_test.sh.
#
#   source "$SOURCE_DIR/tests/lib/wine.sh"
#   wine_setup LINUX_VELMORA SOURCE_DIR TEST_NAME [needs-x]
#
# It builds velmora.exe into the host build's win32/ (the cross build's own
# dependency check decides what is redone), builds the wintool helper, makes
# the private Wine prefix under the build directory once, and takes a lock:
# the Win32 tests run one at a time, as one wineserver serves the prefix and
# a test that starts it fixes its display for all others while it lives.
# With "needs-x" it also starts a private Xvfb. Everything it starts is
# ended by pid when the test exits, and the prefix's wineserver is let go.
#
# Afterwards: LINUX_VELMORA SOURCE_DIR BUILD_DIR WIN32_DIR VELMORA_EXE
# WINTOOL_EXE WORK (an empty scratch directory of this test), WINE_APPDATA
# (the prefix's AppData\Roaming, without a window-state.ini), and for X
# tests DISPLAY.

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

wine_skip() { t_skip "$@"; }

wine_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

wine_note() {
  echo "-- $*"
}

WINE_PIDS=()
WINE_LOCK_FD=
WINE_PREFIX_OURS=

wine_cleanup() {
  local pid
  for pid in "${WINE_PIDS[@]}"; do
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
    fi
  done
  if [[ -n $WINE_PREFIX_OURS ]]; then
    # The wineserver of our private prefix ends by itself once its last
    # program has; should a program of ours hang on, end the prefix's own.
    if ! timeout 20 wineserver -w 2>/dev/null; then
      wineserver -k 2>/dev/null
    fi
  fi
}

# Runs a Windows program of ours in the background and remembers its pid.
wine_background() {
  wine "$@" &
  WINE_PIDS+=("$!")
}

# Waits up to SECONDS for a background pid; its exit status in WINE_STATUS,
# or fails the test when it is still running.
wine_wait_pid() {
  local pid=$1 seconds=$2 waited=0
  while kill -0 "$pid" 2>/dev/null; do
    if (( waited >= seconds * 10 )); then
      wine_fail "process $pid is still running after ${seconds}s"
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  wait "$pid"
  WINE_STATUS=$?
}

wine_start_xvfb() {
  t_start_xvfb 1024x768x24 "$WORK/xvfb.log"
  wine_note "Xvfb on $DISPLAY"
}

wine_setup() {
  LINUX_VELMORA=$(realpath "$1")
  SOURCE_DIR=$(realpath "$2")
  local name=$3 needs=${4:-}
  BUILD_DIR=$PWD
  WIN32_DIR=$BUILD_DIR/win32
  VELMORA_EXE=$WIN32_DIR/velmora.exe
  WINTOOL_EXE=$WIN32_DIR/wintool.exe

  t_need wine wineserver
  local gcc
  gcc=$(command -v x86_64-w64-mingw32-gcc-win32 || command -v x86_64-w64-mingw32-gcc || true)
  [[ -n $gcc ]] || wine_skip "MinGW-w64 is missing; install it with: apt-get install g++-mingw-w64-x86-64"
  if [[ $needs == needs-x ]]; then t_need Xvfb xdotool; fi

  t_at_exit wine_cleanup

  exec {WINE_LOCK_FD}>"$BUILD_DIR/wine-tests.lock"
  flock -w 240 "$WINE_LOCK_FD" || wine_fail "another Win32 test held the lock for 240s"

  local log=$BUILD_DIR/win32-build.log
  if ! bash "$SOURCE_DIR/scripts/build_win32.sh" "$BUILD_DIR" "$WIN32_DIR" >"$log" 2>&1; then
    tail -30 "$log" >&2
    wine_fail "the Win32 build failed (whole log: $log)"
  fi
  if [[ ! -f $WINTOOL_EXE || $SOURCE_DIR/tests/win32/wintool.c -nt $WINTOOL_EXE ]]; then
    "$gcc" -std=c11 -O1 -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion -Werror -static -o "$WINTOOL_EXE" \
      "$SOURCE_DIR/tests/win32/wintool.c" -lgdi32 -luser32 || wine_fail "cannot build wintool.exe"
  fi

  export WINEPREFIX=$BUILD_DIR/wineprefix
  WINE_PREFIX_OURS=1
  export WINEDEBUG=-all
  # No Mono or Gecko: the game needs neither, and asking for them stalls the first start.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  # The test machines have no sound card: Wine's ALSA driver is shown ALSA's
  # null device, so a window plays its sound into nothing and says nothing
  # of it, as the SDL windows do on SDL's dummy driver. A test that wants
  # no device at all turns the drivers off itself.
  if [[ -z ${VELMORA_WINE_KEEP_AUDIO:-} ]]; then
    mkdir -p "$BUILD_DIR/wine-audio-home"
    printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$BUILD_DIR/wine-audio-home/.asoundrc"
    export HOME=$BUILD_DIR/wine-audio-home ALSA_CONFIG_PATH=
    export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winepulse.drv,wineoss.drv=d"
  fi
  unset DISPLAY WAYLAND_DISPLAY
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    wine_note "making the Wine prefix $WINEPREFIX (once, about ten seconds)"
    timeout 180 wineboot -i >"$BUILD_DIR/wineboot.log" 2>&1 || wine_fail "wineboot failed: $(tail -5 "$BUILD_DIR/wineboot.log")"
    timeout 60 wineserver -w 2>/dev/null
  fi

  # The window keeps how it was left in AppData: each test starts without
  # the last one's, and leaves none behind.
  WINE_APPDATA=$WINEPREFIX/drive_c/users/${USER:-$(id -un)}/AppData/Roaming
  [[ -d $WINE_APPDATA ]] ||
    WINE_APPDATA=$(find "$WINEPREFIX/drive_c/users" -maxdepth 3 -type d -path '*AppData/Roaming' | head -1)
  wine_forget_window_state
  t_at_exit wine_forget_window_state

  WORK=$BUILD_DIR/wine-tests/$name
  rm -rf "$WORK"
  mkdir -p "$WORK"
  if [[ $needs == needs-x ]]; then wine_start_xvfb; fi
}

# Real key presses to the focused window, and the game's X window focused.
wine_press() { xdotool key --clearmodifiers "$@" || wine_fail "xdotool key $* failed"; }
wine_focus() {
  local xwin
  xwin=$(xdotool search --name '^Velmora$' | head -1)
  [[ -n $xwin ]] || wine_fail "no X window named Velmora"
  xdotool windowfocus --sync "$xwin" || wine_fail "cannot focus the window"
}

wine_forget_window_state() {
  [[ -n ${WINE_APPDATA:-} ]] || return 0
  rm -rf "$WINE_APPDATA/velmora/window-state.ini" "$WINE_APPDATA/velmora/window-state.ini.new"
  rmdir "$WINE_APPDATA/velmora" 2>/dev/null
  return 0
}

# Fills DIR with the stage, the three sheets and the sounds that the build made.
wine_game_files() {
  local dir=$1
  mkdir -p "$dir"
  cp "$WIN32_DIR/map1.txt" "$WIN32_DIR/op.bmp" "$WIN32_DIR/Tavrin.bmp" \
    "$WIN32_DIR/チップセット（ブリンデ）.bmp" "$dir/"
  # The sounds too, as the zip holds them: a window without them says so
  # for each one on standard error.
  cp -r "$WIN32_DIR/sound" "$dir/"
}

# The title's two pictures, DIR/prompt.bmp (the "press" line shown) and
# DIR/plain.bmp, drawn by the Linux build from DIR/title.txt.
wine_title_pictures() {
  local dir=$1
  printf 'tick 71\nframe prompt.bmp\ntick 33\nframe plain.bmp\n' >"$dir/title.txt"
  (cd "$dir" && "$LINUX_VELMORA" --replay title.txt) || wine_fail "the Linux build cannot draw the title"
}

# wine_start_window OUT ERR ARGS...: velmora.exe ARGS... in the background
# from the working directory, its output in OUT and ERR, and its window
# found within 20 s (what wintool says of it in WINE_FOUND), else the test
# fails with what the program said.
wine_start_window() {
  local out=$1 err=$2
  shift 2
  wine_background "$VELMORA_EXE" "$@" >"$out" 2>"$err"
  WINE_FOUND=$(wine "$WINTOOL_EXE" find 20000) || wine_fail "no window: $(head -c 300 "$err")"
}

# wine_see_title PICTURE...: the window focused and showing one of the
# pictures within 15 s.
wine_see_title() {
  wine_focus
  wine "$WINTOOL_EXE" wait 15000 "$@" >/dev/null || wine_fail "the title never showed"
}

# wine_hold KEY SECONDS: KEY held down that long.
wine_hold() {
  xdotool keydown "$1" && sleep "$2" && xdotool keyup "$1" || wine_fail "xdotool cannot hold $1"
}

# wine_press_to_see KEY PICTURE WHAT: presses KEY and fails, saying WHAT,
# unless the window shows PICTURE within 15 s. The looking starts before
# the press, as a picture may last only a few ticks.
wine_press_to_see() {
  local key=$1 picture=$2 what=$3 looker
  wine "$WINTOOL_EXE" wait 15000 "$picture" >"$WORK/seen.out" 2>&1 &
  looker=$!
  WINE_PIDS+=("$looker")
  for _ in $(seq 100); do
    grep -q looking "$WORK/seen.out" && break
    sleep 0.1
  done
  grep -q looking "$WORK/seen.out" || wine_fail "wintool did not start looking: $(cat "$WORK/seen.out")"
  wine_press "$key"
  wait "$looker" || wine_fail "$what: $(cat "$WORK/seen.out")"
}

# wine_framed_tail KEEP RECORDING OUT: the recording as a script that also
# writes a frame, tail-NNNNN.bmp, after each of its last KEEP paints and
# ticks, and the state at its end.
wine_framed_tail() {
  awk -v keep="$1" '
    FNR == NR { if ($1 == "tick" || $1 == "paint") total += ($2 == "" ? 1 : $2); next }
    ($1 == "tick" || $1 == "paint") {
      n = ($2 == "" ? 1 : $2)
      before = total - keep - seen
      if (before >= n) { print; seen += n; next }
      if (before > 0) { print $1, before; seen += before; n -= before }
      for (i = 0; i < n; i++) { print $1; seen++; printf "frame tail-%05d.bmp\n", seen }
      next
    }
    { print }
    END { print "state" }' "$2" "$2" >"$3"
}

# wine_tail_frame_of PICTURE DIR: the tail-NNNNN.bmp in DIR (made by the
# script of wine_framed_tail) that is PICTURE byte for byte, in WINE_MATCHED;
# the test fails when none is.
wine_tail_frame_of() {
  local frame
  WINE_MATCHED=
  for frame in "$2"/tail-*.bmp; do
    if cmp -s "$frame" "$1"; then WINE_MATCHED=$frame; return 0; fi
  done
  wine_fail "the window's last picture is none of the last frames of the replayed recording"
}

# wine_holds_still DIR SECONDS WHAT: the window's whole picture, taken into
# DIR/paused1.bmp and again SECONDS later into DIR/paused2.bmp, is the same
# both times; else the test fails, saying WHAT.
wine_holds_still() {
  wine "$WINTOOL_EXE" whole "$1/paused1.bmp" || wine_fail "cannot read the window"
  sleep "$2"
  wine "$WINTOOL_EXE" whole "$1/paused2.bmp" || wine_fail "cannot read the window"
  cmp -s "$1/paused1.bmp" "$1/paused2.bmp" || wine_fail "$3"
}

# wine_settings TEXT: the player's settings file in the prefix's AppData
# (WINE_SETTINGS) holding TEXT, its \r and \n made line ends; it goes, with
# the game's folder there if that is left empty, when the test ends.
wine_settings() {
  [[ -d $WINE_APPDATA ]] || wine_fail "no AppData\\Roaming in the Wine prefix"
  mkdir -p "$WINE_APPDATA/velmora"
  WINE_SETTINGS=$WINE_APPDATA/velmora/settings.ini
  t_at_exit 'rm -f "$WINE_SETTINGS"; rmdir "$WINE_APPDATA/velmora" 2>/dev/null'
  printf '%b' "$1" >"$WINE_SETTINGS"
}
