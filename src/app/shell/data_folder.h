#pragma once
// Where the game reads its stage and sheets. The working directory comes
// first, as it always has; only when it has no stage file does the program
// turn to its data folder, found from the program's own folder, so that a
// moved prefix, an unpacked package or an unpacked zip works as well,
// wherever the program is started from.
#include <string>
#include <vector>

namespace velmora {

// The folders looked in for the stage file, in order: "" for the working
// directory, then the data folder found from `programFolder` (the folder
// that holds the running program; empty when unknown, and then only the
// working directory is looked in). Where the data lies beside the program
// (the Windows zip) that data folder is `programFolder` itself.
std::vector<std::string> DataFolderSearch(const std::string& programFolder);

// The folder to read the stage file and the sheets from: the first of
// DataFolderSearch that holds a stage file. The working directory when
// none does, so that a program in its build folder behaves as before, and
// without any stage the game's own message names the working directory's
// file.
std::string FindDataFolder(const std::string& programFolder);

// The stage file's path in a data folder.
std::string StagePath(const std::string& dataFolder);

}  // namespace velmora
