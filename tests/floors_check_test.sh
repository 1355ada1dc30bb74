#!/usr/bin/env bash
# The floors check itself: on small trees it must pass a sound one and name
# each kind of fault (an include of a floor above, a loop, a platform header
# in the core, a folder that is no floor, a question about the system outside
# the platform folders and the per-system files, the process ended outside
# main).
set -u
source "$(dirname "$0")/lib/replay.sh" "$@"
check=$source_dir/scripts/check_core_headers.sh

# tree NAME FILE=TEXT...: a scratch source tree with the given files.
tree() {
  local dir="$work/$1" entry
  shift
  for entry in "$@"; do
    mkdir -p "$dir/$(dirname "${entry%%=*}")"
    printf '%b' "${entry#*=}" >"$dir/${entry%%=*}"
  done
  echo "$dir"
}

# expect NAME RC PATTERN TREE: the check ends with RC and says PATTERN.
expect() {
  local name=$1 want=$2 pattern=$3 dir=$4 out rc
  out=$(bash "$check" "$dir" 2>&1)
  rc=$?
  if [ $rc -ne "$want" ]; then fail "$name: exit $rc, wanted $want: $out"; return; fi
  if ! grep -qE -- "$pattern" <<<"$out"; then fail "$name: '$out' lacks /$pattern/"; return; fi
  pass "$name"
}

sound=(src/base/box.h='#pragma once\n' src/map/map.h='#include "base/box.h"\n'
       src/game/game.h='#include "map/map.h"\n#include "base/box.h"\n'
       src/game/game_test.cpp='#include "testing/fixture.h"\n' src/testing/fixture.h='#include "game/game.h"\n'
       src/app/shell/session.h='#include "game/game.h"\n'
       src/app/shell/clock_win32.cpp='#include <windows.h>\n#include "app/shell/session.h"\n'
       src/app/sdl/window.cpp='#include <SDL.h>\n#include "app/shell/session.h"\n'
       src/app/win32/window.cpp='#include <windows.h>\n#include "app/shell/session.h"\n'
       src/app/web/page.cpp='#ifdef __EMSCRIPTEN__\n#include "app/shell/session.h"\n#endif\n'
       src/base/file_posix.cpp='#if defined(__linux__)\n#endif\n// on _WIN32 see file_win32.cpp\n'
       tools/sheetgen/main.cpp='#include "paint.h"\n#include "render/canvas.h"\n'
       tools/sheetgen/paint.h='#include "sheets/layout.h"\n')
expect sound 0 'floors hold: 13 files' "$(tree sound "${sound[@]}")"
expect upward 1 'src/map/map.h: includes game/game.h, a floor above' \
  "$(tree upward "${sound[@]}" src/map/map.h='#include "game/game.h"\n')"
expect testing-outside-tests 1 'src/game/game.cpp: includes testing/fixture.h' \
  "$(tree testing "${sound[@]}" src/game/game.cpp='#include "testing/fixture.h"\n')"
expect tool-upward 1 'tools/sheetgen/main.cpp: includes game/game.h' \
  "$(tree tool "${sound[@]}" tools/sheetgen/main.cpp='#include "game/game.h"\n')"
expect loop 1 'include loop: src/base/a.h -> src/base/b.h -> src/base/a.h' \
  "$(tree loop "${sound[@]}" src/base/a.h='#include "base/b.h"\n' src/base/b.h='#include "base/a.h"\n')"
expect platform 1 'src/render/canvas.cpp:1:#include <windows.h>' \
  "$(tree platform "${sound[@]}" src/render/canvas.cpp='#include <windows.h>\n')"
expect shell-platform-header 1 'src/app/shell/recorder.cpp:1:#include <SDL.h>' \
  "$(tree shell-header "${sound[@]}" src/app/shell/recorder.cpp='#include <SDL.h>\n')"
expect shell-upward 1 'src/app/shell/session.cpp: includes app/sdl/window.h, a floor above' \
  "$(tree shell-upward "${sound[@]}" src/app/shell/session.cpp='#include "app/sdl/window.h"\n' src/app/sdl/window.h='\n')"
expect platform-sideways 1 "src/app/win32/main.cpp: includes app/sdl/window.h, another platform's folder" \
  "$(tree sideways "${sound[@]}" src/app/win32/main.cpp='#include "app/sdl/window.h"\n' src/app/sdl/window.h='\n')"
expect no-floor 1 'src/misc/ is no floor' "$(tree no-floor "${sound[@]}" src/misc/x.h='\n')"
expect app-top-level 1 'src/app/ is no floor' "$(tree app-top "${sound[@]}" src/app/cli.cpp='\n')"
expect shell-asks-the-system 1 'src/app/shell/viewer.cpp:2:#ifdef _WIN32' \
  "$(tree shell-asks "${sound[@]}" src/app/shell/viewer.cpp='// names\n#ifdef _WIN32\n#endif\n')"
expect core-asks-the-system 1 'src/base/open_file.cpp:1:  #  if !defined\(__EMSCRIPTEN__\)' \
  "$(tree core-asks "${sound[@]}" src/base/open_file.cpp='  #  if !defined(__EMSCRIPTEN__)\n#endif\n')"
expect elif-asks-the-system 1 'src/game/game.cpp:2:#elif _MSC_VER' \
  "$(tree elif-asks "${sound[@]}" src/game/game.cpp='#if 1\n#elif _MSC_VER\n#endif\n')"
expect tool-asks-the-system 1 'tools/sheetgen/main.cpp:1:#ifndef _WIN32' \
  "$(tree tool-asks "${sound[@]}" tools/sheetgen/main.cpp='#ifndef _WIN32\n#endif\n')"
# Only main ends the process; a comment that names exit() is no call, and a
# call that cannot return a value says so on its line.
ending=(src/app/sdl/main.cpp='int main() { std::exit(1); }\n'
        src/app/sdl/lost.cpp='// Not exit(): nothing may touch the display.\nvoid Lost() { std::_Exit(1); }  // ends the process: a handler that may not return\n'
        src/testing/scratch.cpp='void Scratch() { std::abort(); }\n'
        src/app/shell/replay_test.cpp='void Dies() { exit(3); }\n')
expect ends-in-main 0 'floors hold: 17 files' "$(tree ends-in-main "${sound[@]}" "${ending[@]}")"
expect ends-in-the-shell 1 'src/app/shell/replay.cpp:2: ends the process outside main: if \(failed\) std::exit\(1\);' \
  "$(tree ends-shell "${sound[@]}" src/app/shell/replay.cpp='// the run\nif (failed) std::exit(1);\n')"
expect aborts-in-a-platform 1 'src/app/win32/window.cpp:1: ends the process outside main: ::ExitProcess\(1\);' \
  "$(tree aborts "${sound[@]}" src/app/win32/window.cpp='::ExitProcess(1);  // the box is closed\n')"
finish
