#pragma once
// Scripts played in a window: watched at game speed, or timed flat out with
// every frame shown.
#include <functional>

#include "app/shell/cli.h"

namespace velmora {

class SoftwareCanvas;

// Plays the script of `options` in a window at game speed, under the
// viewer's keys, until the window is closed or Escape is pressed; returns
// the exit code a replay of the script gives (so far). `loadSheets` fills
// the canvas's sheets once the window exists.
int RunWatch(const CommandLine& options, const std::function<void(SoftwareCanvas&)>& loadSheets);

// --timedemo with --window: the timed run, each frame shown as it is
// composed. Closing the window stops the run (exit code 1).
int RunTimedemoWindow(const CommandLine& options, const std::function<void(SoftwareCanvas&)>& loadSheets);

}  // namespace velmora
