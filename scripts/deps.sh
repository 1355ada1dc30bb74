#!/usr/bin/env bash
# Makes sure the Debian/Ubuntu packages a task needs are installed: as root it
# installs what is missing with apt-get; otherwise it names what to install.
# usage: scripts/deps.sh play|test|web|web-build
#   (web: the browser build and its tests; web-build: only what builds it)
set -u
case "${1:-}" in
  play) wanted="cmake g++ make pkg-config libsdl2-dev" ;;
  test) wanted="cmake g++ make pkg-config libsdl2-dev libgtest-dev libbenchmark-dev python3
                clang libclang-rt-14-dev xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick openbox wmctrl
                g++-mingw-w64-x86-64 wine wine64
                dpkg-dev lintian desktop-file-utils appstream groff-base unzip time sox" ;;
  # npm comes with node from some sources; Debian's own package only when
  # the command is missing.
  web-build) wanted="emscripten cmake g++ make" ;;
  web) wanted="emscripten nodejs chromium python3"
       command -v npm >/dev/null 2>&1 || wanted="$wanted npm" ;;
  *) echo "usage: $0 play|test|web|web-build" >&2; exit 2 ;;
esac

missing=""
for package in $wanted; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)
  case "$status" in *"install ok installed"*) ;; *) missing="$missing $package" ;; esac
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null 2>&1 || apt-get update
  # shellcheck disable=SC2086
  if ! apt-get install -y -qq --no-install-recommends $missing >/tmp/velmora-apt.log 2>&1; then
    tail -n 20 /tmp/velmora-apt.log >&2
    echo "apt-get could not install:$missing" >&2
    exit 1
  fi
  exit 0
fi
echo "missing packages:$missing" >&2
echo "install them with: sudo apt-get install$missing" >&2
exit 1
