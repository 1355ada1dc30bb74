/*
 * Turns the command line into a run of the program and its exit code. A refused command line ends
 * with code 2 before the shell is used; a script is run with the shell's canvas, and window mode
 * leaves the switch for shell.runWindow.
 */
#include "app/program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/replay.h"
#include "app/timedemo.h"

namespace velmora {

int RunProgram(int argc, const char* const* argv, const ProgramShell& shell) {
  CommandLine options;
  std::string error;
  if (!ParseCommandLine(argc, argv, options, error)) {
    std::fprintf(stderr, "velmora: %s (%s)\n", error.c_str(), kUsageHint);
    return 2;
  }
  switch (options.mode) {
    case CommandLine::Mode::kHelp:
      errno = 0;
      // fputs may only fill the buffer, so the flush is what brings out a full disk while the exit
      // code can still report it.
      if (std::fputs(UsageText().c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "velmora: cannot write the usage to standard output: %s\n",
                     std::strerror(errno != 0 ? errno : EIO));
        return kExitOutputFailed;
      }
      return 0;
    case CommandLine::Mode::kReplay:
      return RunReplay(options.replayPath, shell.openReplayCanvas);
    case CommandLine::Mode::kTimedemo:
      return RunTimedemo(options.replayPath, shell.openReplayCanvas);
    case CommandLine::Mode::kWindow:
      break;
  }
  return shell.runWindow(options);
}

}  // namespace velmora
