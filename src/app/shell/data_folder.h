#pragma once
// Where the game reads its stage and sheets: one folder, all four files from
// it. Every shell asks here, so the order is the same everywhere:
//
//  - `--data DIR`: DIR alone ("." is the working directory);
//  - an installed program: its installed data folder first, so that a stray
//    map1.txt where it is started (a desktop starts it in $HOME) is not
//    taken for the game's; found relative to the program, so that a moved
//    prefix or an unpacked package works, or from the configured absolute
//    path when the program cannot tell where it is (no /proc, a bare
//    argv[0]); then as below;
//  - any other program (in its build folder, the Windows zip): the working
//    directory, then the program's own folder, then (Linux) the installed
//    data folder.
#include <string>
#include <vector>

namespace velmora {

// What a program knows of where its data may lie.
struct DataPlaces {
  bool chosen = false;     // --data was given
  std::string chosenFolder;
  std::string programFolder;  // the running program's folder; empty when unknown
  // The installed layout this build was configured for: the program's and
  // the data's folders, both absolute, and the data folder relative to the
  // program's. Both folders empty where a build has no such layout (the
  // Windows zip keeps its data beside the program: fromProgram ".").
  std::string installedProgramFolder;
  std::string installedDataFolder;
  std::string dataFromProgram;
};

// The places of this build (its configured install paths) for a program in
// `programFolder`; `chosen` is --data's folder, or null.
DataPlaces BuiltDataPlaces(const std::string& programFolder, const std::string* chosen);

// Whether the program is the installed one: in the configured program
// folder, or beside a data folder at the configured place relative to it
// (a moved prefix). A program that cannot tell its folder counts as
// installed when the configured data folder holds the stage.
bool InstalledProgram(const DataPlaces& places);

// The folders looked in for the stage file, in the order above, each once:
// "" for the working directory.
std::vector<std::string> DataFolderSearch(const DataPlaces& places);

// The folder to read the stage file and the sheets from: the first of
// DataFolderSearch that holds a stage file (the working directory's counts
// whatever it is, so that its failure is the one reported). With none, the
// first of them, so that the game's message names where the stage belongs.
std::string FindDataFolder(const DataPlaces& places);

// The stage file's path in a data folder.
std::string StagePath(const std::string& dataFolder);

}  // namespace velmora
