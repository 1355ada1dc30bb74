#pragma once
// A script run flat out, as a measure of how fast this machine plays the game.
#include <cstdint>
#include <functional>
#include <string>

#include "app/shell/replay.h"

namespace velmora {

class Canvas;

// The one line a timed run ends with, without its line break:
// "timedemo: 100 ticks, 100 paints in 0.25 s: 400 ticks/s, 400 paints/s, cpu 0.24 s".
std::string TimedemoLine(int64_t ticks, int64_t paints, double wallSeconds, double cpuSeconds);

// Runs the script as --replay does, with the data from `dataFolder` (the
// same checks, errors, exit codes and state lines), composing every paint,
// with `present` (when given) called after each one to show it; then prints
// the rate line on standard output.
// The clocks start after the first paint: reading the script and the sheets
// is not part of the measure. A stage file that cannot be read is shown
// through `showStageFailure` (when given) before it is said. Returns the
// exit code.
int RunTimedemo(const std::string& scriptPath, const std::string& dataFolder,
                const CanvasOpener& openCanvas,
                const std::function<bool(Canvas&)>& present = {},
                const StageFailureShown& showStageFailure = {});

// What a timed run in a window says when the window was closed before its
// end: the run stops there, with no rate line.
void SayTimedRunWindowClosed();

}  // namespace velmora
