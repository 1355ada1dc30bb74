#pragma once
#include <windows.h>

#include <string>

#include "app/shell/cli.h"

namespace velmora {

// The program's window: registers the class, creates and shows the window,
// runs the message loop until the window is closed and returns the exit
// code.
int RunWindow(HINSTANCE instance, int showCommand, const CommandLine& options);

}  // namespace velmora
