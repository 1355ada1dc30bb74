#include "app/shell/exit_codes.h"

namespace velmora {

const ExitCodeEntry kExitCodes[] = {
    {kExitDone,
     "done: the window was closed, or ended by SIGTERM, SIGINT or SIGHUP (the recording complete to its last "
     "tick); a script ran to its end; `--help` or `--version` printed"},
    {kExitNoStageOrDisplay,
     "the stage file cannot be opened (the game's own message on standard output, the file and the reason on "
     "standard error), no display can be had, or the display is lost during play (`velmora: lost the display: "
     "…`, the recording written out to that moment)"},
    {kExitUsage,
     "a command-line error, a FILE that cannot be recorded to, a script error (the file and the line named), or "
     "a frame that cannot be written"},
    {kExitExpectFailed, "an `expect` line found a different state"},
    {kExitNoCanvas, "the Windows program could not make its off-screen back buffer for a replay"},
    {kExitOutputFailed,
     "standard output did not take the state lines, the usage or the version (a full disk, a closed stream), "
     "said on standard error"},
};
const size_t kExitCodeCount = sizeof kExitCodes / sizeof kExitCodes[0];

}  // namespace velmora
