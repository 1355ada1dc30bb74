// The Linux program: a window over SDL2, or a headless replay or timed run.
#include <cstdio>
#include <string>

#include "app/cli.h"
#include "app/replay.h"
#include "app/sdl/window.h"
#include "app/timedemo.h"
#include "render/software_canvas.h"

namespace {

// Loads the sheets from the working directory; a sheet that cannot be loaded
// is said once, and the game runs on with the missing-picture pattern.
velmora::SoftwareCanvas& OpenSheets(velmora::SoftwareCanvas& canvas) {
  for (const std::string& problem : velmora::LoadSheets(canvas, "")) {
    std::fprintf(stderr, "velmora: cannot load sheet %s; drawing a placeholder\n", problem.c_str());
  }
  return canvas;
}

}  // namespace

int main(int argc, char** argv) {
  velmora::CommandLine options;
  std::string error;
  if (!velmora::ParseCommandLine(argc, argv, options, error)) {
    std::fprintf(stderr, "velmora: %s (%s)\n", error.c_str(), velmora::kUsageHint);
    return 2;
  }
  switch (options.mode) {
    case velmora::CommandLine::Mode::kHelp:
      std::fputs(velmora::UsageText().c_str(), stdout);
      return 0;
    case velmora::CommandLine::Mode::kReplay: {
      velmora::SoftwareCanvas canvas;
      return velmora::RunReplay(options.replayPath,
                                [&canvas]() -> velmora::Canvas& { return OpenSheets(canvas); });
    }
    case velmora::CommandLine::Mode::kTimedemo: {
      velmora::SoftwareCanvas canvas;
      return velmora::RunTimedemo(options.replayPath,
                                  [&canvas]() -> velmora::Canvas& { return OpenSheets(canvas); });
    }
    case velmora::CommandLine::Mode::kWindow:
      break;
  }
  return velmora::RunWindow(options, [](velmora::SoftwareCanvas& canvas) { OpenSheets(canvas); });
}
