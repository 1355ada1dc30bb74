/*
 * Defines the table that pairs each exit code with a short summary, and takes its length from the
 * array itself so that added rows are counted.
 */
#include "app/shell/exit_codes.h"

namespace velmora {

const ExitCodeEntry kExitCodes[] = {
    {kExitDone, "done"},
    {kExitNoStageOrDisplay, "the stage file cannot be opened, or no display"},
    {kExitUsage, "a command-line or script error"},
    {kExitExpectFailed, "an expect line failed"},
    {kExitNoCanvas, "no back buffer for a replay (Windows)"},
    {kExitOutputFailed, "standard output or the sound track did not take what was written"},
};
const size_t kExitCodeCount = sizeof kExitCodes / sizeof kExitCodes[0];

}  // namespace velmora
