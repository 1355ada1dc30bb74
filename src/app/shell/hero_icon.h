#pragma once
// The window's icon: the hero standing, facing the player, taken from the
// loaded hero sheet with its mask turned into transparency. Free of SDL
// headers so the unit tests can check it.
#include <cstdint>
#include <vector>

#include "sheets/layout.h"
#include "render/software_canvas.h"
#include "render/surface.h"

namespace velmora {

struct Icon {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> argb;  // 0xAARRGGBB, row-major
};

// Empty when the sheet is not laid out as the hero sheet is, or is the
// placeholder drawn for a sheet that could not be loaded.
inline Icon HeroIcon(const Surface& sheet) {
  Icon icon;
  const SheetRect& hero = kHeroSheetRects[0];  // walking down, first frame
  if (sheet.width != kHeroSheetWidth || sheet.height != kHeroSheetHeight || !hero.masked()) return icon;
  if (sheet.pixels == MissingSheetPattern(Sheet::kHero).pixels) return icon;
  icon.width = hero.width;
  icon.height = hero.height;
  icon.argb.reserve(static_cast<size_t>(hero.width * hero.height));
  for (int32_t y = 0; y < hero.height; ++y) {
    for (int32_t x = 0; x < hero.width; ++x) {
      // Black in the mask is where the sprite covers what lies below.
      const bool covers = sheet.At(hero.maskX + x, hero.maskY + y) == kBlack;
      icon.argb.push_back(covers ? 0xFF000000u | sheet.At(hero.x + x, hero.y + y) : 0u);
    }
  }
  return icon;
}

}  // namespace velmora
