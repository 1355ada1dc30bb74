#include "app/shell/sheet_loading.h"

#include <cstdio>
#include <string>

#include "render/software_canvas.h"

namespace velmora {

SoftwareCanvas& LoadSheetsSayingWhy(SoftwareCanvas& canvas, const std::string& dataFolder) {
  for (const std::string& problem : LoadSheets(canvas, dataFolder)) {
    std::fprintf(stderr, "velmora: cannot load sheet %s; drawing a placeholder\n", problem.c_str());
  }
  return canvas;
}

}  // namespace velmora
