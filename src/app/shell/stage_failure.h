#pragma once
#include "map/map.h"

namespace velmora {

// The game's own message for a stage file that cannot be opened: the 20
// bytes of its Shift-JIS text, with no line break.
extern const char kStageFailureMessage[21];

// Writes the message to standard output, one English line naming the file
// and the reason to standard error, and ends the process with exit code 1.
[[noreturn]] void ExitForUnreadableStage(const StageFailure& failure);

}  // namespace velmora
