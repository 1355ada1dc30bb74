#pragma once
#include <functional>

#include "app/shell/cli.h"

namespace velmora {

class SoftwareCanvas;

// Plays in a window until it is closed; returns the process's exit code.
// `loadSheets` fills the canvas's sheets once the window exists.
int RunWindow(const CommandLine& options, const std::function<void(SoftwareCanvas&)>& loadSheets);

}  // namespace velmora
