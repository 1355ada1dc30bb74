// The Linux program: a window over SDL2, or a headless replay or timed run.
#include <cstdio>
#include <memory>
#include <string>

#include "app/program.h"
#include "app/sdl/window.h"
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
  std::unique_ptr<velmora::SoftwareCanvas> replayCanvas;
  velmora::ProgramShell shell;
  shell.openReplayCanvas = [&replayCanvas]() -> velmora::Canvas& {
    replayCanvas = std::make_unique<velmora::SoftwareCanvas>();
    return OpenSheets(*replayCanvas);
  };
  shell.runWindow = [](const velmora::CommandLine& options) {
    return velmora::RunWindow(options, [](velmora::SoftwareCanvas& canvas) { OpenSheets(canvas); });
  };
  return velmora::RunProgram(argc, argv, shell);
}
