#pragma once
// Where the game reads its stage and sheets. The working directory comes
// first, as it always has; only when it has no stage file does an installed
// program turn to its data folder, found beside the program itself, so that
// a moved prefix or an unpacked package works as well.
#include <string>

namespace velmora {

// The folder to read the stage file and the sheets from: empty for the
// working directory, else the installed data folder. `programFolder` is the
// folder that holds the
// running program (empty when unknown); its data folder is used only when
// it holds a stage file, so a program in its build folder behaves as before,
// and without any stage the game's own message names the working
// directory's file.
std::string FindDataFolder(const std::string& programFolder);

// The stage file's path in a data folder.
std::string StagePath(const std::string& dataFolder);

}  // namespace velmora
