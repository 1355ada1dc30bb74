#pragma once
#include <string>
#include <vector>

#include "map/map.h"

namespace velmora {

// The stage cannot be read: besides the game's own message on standard
// output and the line on standard error, a message box says which file was
// looked for and where, for a player who started the game from a desktop
// and sees neither. The process ends with exit code 1 once it is closed.
// `searched` are the folders looked in (CommandLine::dataSearched).
[[noreturn]] void ExitShowingUnreadableStage(const StageFailure& failure, const std::vector<std::string>& searched);

}  // namespace velmora
