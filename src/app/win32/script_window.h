#pragma once
// Scripts played in a window of the Win32 program: watched at game speed,
// or timed flat out with every frame shown.
#include <windows.h>

#include "app/shell/cli.h"

namespace velmora {

// Plays the script of `options` in a window at game speed, under the
// viewer's keys, until the window is closed or Escape is pressed; returns
// the exit code a replay of the script gives (so far).
int RunWatch(HINSTANCE instance, int showCommand, const CommandLine& options);

// --timedemo with --window: the timed run, each frame shown as it is
// composed. Closing the window stops the run (exit code 1).
int RunTimedemoWindow(HINSTANCE instance, int showCommand, const CommandLine& options);

}  // namespace velmora
