#include "app/program.h"

#include <cstdio>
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
      std::fputs(UsageText().c_str(), stdout);
      std::fflush(stdout);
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
