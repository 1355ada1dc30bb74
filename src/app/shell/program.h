#pragma once
// The part of main that every program shares: the command line read, --help
// answered, a replay or a timed run headless, or the window played. A shell supplies
// the things that differ: the canvas a replay draws on, its window, and the
// windowed script modes where it has them.
#include <functional>
#include <string>

#include "app/shell/cli.h"
#include "app/shell/options.h"

namespace velmora {

class Canvas;

struct ProgramShell {
  // Which program this is (options.h): its --help lists what it takes.
  unsigned program = kLinuxProgram;
  // Loads the sheets from the data folder (see CommandLine::dataFolder) and
  // gives the canvas a replay or a timed run draws on; called once the game
  // is built. Null when it cannot, the reason said and `exitCode` set to the
  // code the program ends with.
  std::function<Canvas*(const std::string& dataFolder, int& exitCode)> openReplayCanvas;
  // Optional: says what openReplayCanvas would say of the sheets without
  // decoding them. Where it is given, a replay that writes no frame draws on
  // no canvas (its pixels are never shown) and starts that much sooner.
  std::function<void(const std::string& dataFolder)> checkReplaySheets;
  // Plays in the window until it is closed; returns the exit code.
  std::function<int(const CommandLine&)> runWindow;
  // The folder that holds the running program, from which an installed game
  // finds its data and beside which a build folder's program or the Windows
  // zip's finds it (shell/data_folder.h); empty when it cannot be told.
  std::string programFolder;
  // --watch and --timedemo --window; a shell without them leaves them
  // empty and the program says so (exit code 2).
  std::function<int(const CommandLine&)> runWatch;
  std::function<int(const CommandLine&)> runTimedemoWindow;
};

// Returns the process's exit code.
int RunProgram(int argc, const char* const* argv, const ProgramShell& shell);

}  // namespace velmora
