#pragma once
#include <string>
#include <vector>

#include "map/map.h"

namespace velmora {

// The game's own message for a stage file that cannot be opened: the 20
// bytes of its Shift-JIS text, with no line break.
extern const char kStageFailureMessage[21];

// The English line that names the file and the reason, without the
// program's name: "cannot open the stage file "PATH": REASON".
std::string UnreadableStageLine(const StageFailure& failure);

// Writes the message to standard output and "velmora: " and the English
// line to standard error, both flushed; returns the exit code the program
// then ends with (kExitNoStageOrDisplay).
int SayUnreadableStage(const StageFailure& failure);

// What a player who started the game from a desktop reads when the stage
// cannot be read, in English: which file, every folder it was looked for in
// (`searched`, as DataFolderSearch gives them; "" is the working
// directory, named by `workingDirectory`; `chosen`: the one folder --data
// named), why, and what to do.
std::string StageFailureExplained(const StageFailure& failure, const std::vector<std::string>& searched, bool chosen,
                                  const std::string& workingDirectory);

}  // namespace velmora
