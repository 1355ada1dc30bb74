#include "app/shell/sheet_loading.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/shell/printable.h"
#include "app/shell/program.h"
#include "render/software_canvas.h"

namespace velmora {

namespace {

void SayWhy(const std::vector<std::string>& problems) {
  for (const std::string& problem : problems) {
    // "PATH: reason", the path the data folder's: shown escaped, at a file
    // name's length and a reason's.
    std::fprintf(stderr, "velmora: cannot load sheet %s; drawing a placeholder\n",
                 Printable(problem, kShownPathBytes + kShownBytes).c_str());
  }
}

}  // namespace

SoftwareCanvas& LoadSheetsSayingWhy(SoftwareCanvas& canvas, const std::string& dataFolder) {
  SayWhy(LoadSheets(canvas, dataFolder));
  return canvas;
}

void CheckSheetsSayingWhy(const std::string& dataFolder) { SayWhy(CheckSheets(dataFolder)); }

void ReplayOnSoftwareCanvas(ProgramShell& shell, std::unique_ptr<SoftwareCanvas>& canvas) {
  shell.checkReplaySheets = [](const std::string& dataFolder) { CheckSheetsSayingWhy(dataFolder); };
  shell.openReplayCanvas = [&canvas](const std::string& dataFolder, int&) -> Canvas* {
    canvas = std::make_unique<SoftwareCanvas>();
    return &LoadSheetsSayingWhy(*canvas, dataFolder);
  };
}

}  // namespace velmora
