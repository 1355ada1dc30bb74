#pragma once
#include <string>
#include <vector>

#include "map/map.h"

namespace velmora {

// The stage cannot be read: a message box says which file was looked for
// and where, for a player who started the game from a desktop and sees no
// terminal. `searched` are the folders looked in (CommandLine::dataSearched),
// `chosen` whether --data named them.
void ShowStageBox(const StageFailure& failure, const std::vector<std::string>& searched, bool chosen);

// The box, and once it is closed the game's own message on standard output
// and the line on standard error (SayUnreadableStage); returns the exit code
// the program ends with.
int ShowUnreadableStage(const StageFailure& failure, const std::vector<std::string>& searched, bool chosen);

}  // namespace velmora
