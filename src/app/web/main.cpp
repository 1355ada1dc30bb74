// The browser program's entry under node: the headless replay and the timed
// run, with the native program's output and exit codes. In a page, main
// does not run; the page drives the game through page.cpp.
#include <cstdio>
#include <memory>
#include <string>

#include "app/program.h"
#include "app/sheet_loading.h"
#include "render/software_canvas.h"

int main(int argc, char** argv) {
  std::unique_ptr<velmora::SoftwareCanvas> replayCanvas;
  velmora::ProgramShell shell;
  shell.openReplayCanvas = [&replayCanvas](const std::string& dataFolder) -> velmora::Canvas& {
    replayCanvas = std::make_unique<velmora::SoftwareCanvas>();
    return velmora::LoadSheetsSayingWhy(*replayCanvas, dataFolder);
  };
  shell.runWindow = [](const velmora::CommandLine&) {
    std::fprintf(stderr, "velmora: this build plays in a web page; under node it runs --replay FILE (%s)\n",
                 velmora::kUsageHint);
    return 2;
  };
  return velmora::RunProgram(argc, argv, shell);
}
