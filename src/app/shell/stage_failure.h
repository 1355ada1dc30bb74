#pragma once
#include <string>
#include <vector>

#include "map/map.h"

namespace velmora {

// The game's own message for a stage file that cannot be opened: the 20
// bytes of its Shift-JIS text, with no line break.
extern const char kStageFailureMessage[21];

// Writes the message to standard output and one English line naming the
// file and the reason to standard error, both flushed.
void SayUnreadableStage(const StageFailure& failure);
// Says so, and ends the process with exit code 1.
[[noreturn]] void ExitForUnreadableStage(const StageFailure& failure);

// What a player who started the game from a desktop reads when the stage
// cannot be read, in English: which file, every folder it was looked for in
// (`searched`, as DataFolderSearch gives them; "" is the working
// directory, named by `workingDirectory`), why, and what to do.
std::string StageFailureExplained(const StageFailure& failure, const std::vector<std::string>& searched,
                                  const std::string& workingDirectory);

}  // namespace velmora
