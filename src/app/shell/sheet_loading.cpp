#include "app/shell/sheet_loading.h"

#include <cstdio>
#include <string>

#include "app/shell/printable.h"
#include "app/shell/program.h"
#include "app/shell/small_sheet.h"
#include "render/software_canvas.h"

namespace velmora {

namespace {

// Each sheet in turn: one that cannot be read, or one smaller than the game
// draws from, is said once.
void SayWhy(const SheetReadings& readings) {
  for (size_t i = 0; i < readings.size(); ++i) {
    const SheetReading& reading = readings[i];
    if (!reading.problem.empty()) {
      // "PATH: reason", the path the data folder's: shown escaped, at a file
      // name's length and a reason's.
      std::fprintf(stderr, "velmora: cannot load sheet %s; drawing a placeholder\n",
                   Printable(reading.problem, kShownPathBytes + kShownBytes).c_str());
      continue;
    }
    const std::string small =
        SmallSheetWarning(kSheetLayouts[i], reading.path, reading.size.width, reading.size.height);
    if (!small.empty()) std::fprintf(stderr, "%s\n", small.c_str());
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
