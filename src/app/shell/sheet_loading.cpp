#include "app/shell/sheet_loading.h"

#include <cstdio>
#include <string>
#include <vector>

#include "render/software_canvas.h"

namespace velmora {

namespace {

void SayWhy(const std::vector<std::string>& problems) {
  for (const std::string& problem : problems) {
    std::fprintf(stderr, "velmora: cannot load sheet %s; drawing a placeholder\n", problem.c_str());
  }
}

}  // namespace

SoftwareCanvas& LoadSheetsSayingWhy(SoftwareCanvas& canvas, const std::string& dataFolder) {
  SayWhy(LoadSheets(canvas, dataFolder));
  return canvas;
}

void CheckSheetsSayingWhy(const std::string& dataFolder) { SayWhy(CheckSheets(dataFolder)); }

}  // namespace velmora
