#pragma once
#include <string>
#include <vector>

#include "map/map.h"

namespace velmora {

// The stage cannot be read: besides the game's own message on standard
// output and the line on standard error, a message box says which file was
// looked for and where, for a player who started the game from a desktop
// and sees neither. Once it is closed, says so (SayUnreadableStage) and
// returns the exit code the program ends with. `searched` are the folders
// looked in (CommandLine::dataSearched).
int ShowUnreadableStage(const StageFailure& failure, const std::vector<std::string>& searched);

}  // namespace velmora
