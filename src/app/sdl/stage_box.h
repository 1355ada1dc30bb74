#pragma once
// The play window's end when the stage cannot be read: besides the game's
// own message on standard output and exit code 1, a player who started the
// game from a desktop, and so sees no terminal, is told in a message box,
// in English, which file was looked for and in which folders.
#include <string>
#include <vector>

#include "map/map.h"

namespace velmora {

// The folders the stage was looked for in, as DataFolderSearch gives
// them, and whether --data named them, for the box to name; set once the
// command line is read.
void SetStageSearch(std::vector<std::string> searched, bool chosen);

// Says so (SayUnreadableStage), shows the box where there is a desktop, and
// returns the exit code the program ends with once it is closed.
int ShowUnreadableStage(const StageFailure& failure);

}  // namespace velmora
