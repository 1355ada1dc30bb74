# shellcheck shell=bash
# What every end-to-end test shares, sourced (through lib/replay.sh,
# lib/xvfb.sh or lib/wine.sh) after `set -u`: skipping with exit code 77
# when a tool cannot be had, stopping what the test started, one exit trap
# that runs every clean-up registered with t_at_exit, a private Xvfb, and
# the bytes the game prints for a stage file it cannot open.

[[ -n ${T_COMMON_LOADED:-} ]] && return 0
T_COMMON_LOADED=1

t_skip() {
  echo "SKIP: $*" >&2
  exit 77
}

# t_need TOOL... : skips the test when a tool is missing, naming its package.
t_need() {
  local tool package
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 && continue
    case $tool in
      Xvfb) package=xvfb ;;
      import | compare | convert | identify) package=imagemagick ;;
      xwininfo | xprop) package=x11-utils ;;
      xset) package=x11-xserver-utils ;;
      wine | wineserver) package="wine64 wine" ;;
      dpkg-deb) package=dpkg ;;
      dpkg-shlibdeps) package=dpkg-dev ;;
      *) package=$tool ;;
    esac
    t_skip "$tool is missing; install it with: apt-get install $package"
  done
}

# t_stop PID: TERM, then KILL if it lingers for five seconds.
t_stop() {
  local pid=$1
  [[ -n $pid ]] || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 0
}

# t_at_exit COMMAND: runs COMMAND (a function name or a line of shell) when
# the test ends, however it ends, in the order registered: what a test
# starts on the display is stopped before the display itself. The test's
# exit code is kept.
T_AT_EXIT=()
t_at_exit() { T_AT_EXIT+=("$1"); }
_t_on_exit() {
  local status=$? command
  trap - EXIT
  for command in "${T_AT_EXIT[@]}"; do eval "$command"; done
  exit "$status"
}
trap _t_on_exit EXIT
trap 'exit 129' HUP INT TERM

# t_display_taken N: display :N belongs to a server: its lock file is there,
# or something listens on its socket. A socket file alone is what a server
# killed outright leaves behind, and Xvfb takes such a number over; skipping
# those would run out of numbers on a machine where many tests have run.
# Without ss, any socket file counts as taken.
t_display_taken() {
  local n=$1
  [[ -e /tmp/.X$n-lock ]] && return 0
  [[ -e /tmp/.X11-unix/X$n ]] || return 1
  command -v ss >/dev/null 2>&1 || return 0
  ss -xlnH 2>/dev/null | grep -qE "[@ ]/tmp/\.X11-unix/X$n( |\$)"
}

# t_start_xvfb SCREEN LOG: starts Xvfb with one screen of SCREEN (WxHxD) on a
# free display from :90 up (low numbers belong to desktops, and SDL falls back
# to :0), exports DISPLAY, leaves its pid in T_XVFB_PID and stops it at exit.
T_XVFB_PID=
t_start_xvfb() {
  local screen=$1 log=$2 n displayfd
  t_need Xvfb
  displayfd=$(mktemp "${TMPDIR:-/tmp}/velmora-displayfd.XXXXXX")
  for n in $(seq 90 189); do
    t_display_taken "$n" && continue
    : >"$displayfd"
    Xvfb ":$n" -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$displayfd" >"$log" 2>&1 &
    T_XVFB_PID=$!
    local deadline=$((SECONDS + 20))
    until grep -qE '^[0-9]+$' "$displayfd" || ! kill -0 "$T_XVFB_PID" 2>/dev/null; do
      if [[ $SECONDS -ge $deadline ]]; then
        rm -f "$displayfd"
        echo "FAIL: Xvfb :$n neither started nor failed" >&2
        exit 1
      fi
      sleep 0.05
    done
    grep -qE '^[0-9]+$' "$displayfd" && break
    # Another server took the number first: try the next one.
    wait "$T_XVFB_PID" 2>/dev/null
    T_XVFB_PID=
  done
  rm -f "$displayfd"
  if [[ -z $T_XVFB_PID ]]; then
    echo "FAIL: Xvfb could not start on any display from :90 to :189: $(tail -n 3 "$log")" >&2
    exit 1
  fi
  t_at_exit 't_stop "$T_XVFB_PID"'
  export DISPLAY=":$n"
}

# t_stage_message FILE: writes the 20 bytes (Shift-JIS, no line break) that
# the game prints on standard output when the stage file cannot be opened.
t_stage_message() {
  printf '\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcd\x8a\x4a\x82\xaf\x82\xdc\x82\xb9\x82\xf1' >"$1"
}
