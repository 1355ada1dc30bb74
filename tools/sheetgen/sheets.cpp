/*
 * Turns art layers into finished sheets. GenerateSheets makes one painter per layout, lets the
 * Paint functions fill it through Put, then calls Finish to double the half-size surface. Wrong
 * names, sizes or coverage end the program with a message, so a bad sheet is never returned.
 */
#include "sheets.h"

#include <cstdio>
#include <cstdlib>

#include "paint.h"

namespace sheetgen {
namespace {

[[noreturn]] void Die(const std::string& what) {
  std::fprintf(stderr, "sheetgen: %s\n", what.c_str());
  std::abort();
}

bool Even(int32_t v) { return v % 2 == 0; }

}  // namespace

// Index 0 is the screen sheet and 1 the hero sheet; every other index gives the enemy sheet.
// GenerateSheets uses the same numbering.
const Surface& Sheets::Of(size_t layoutIndex) const {
  switch (layoutIndex) {
    case 0:
      return screen;
    case 1:
      return hero;
    default:
      return enemy;
  }
}

// Only a reference to the layout is kept, so it must outlive the painter.
SheetPainter::SheetPainter(const velmora::SheetLayout& layout)
    : layout_(layout), half_(layout.width / 2, layout.height / 2, kUnusedFill) {}

const velmora::SheetRect& SheetPainter::Rect(const std::string& name) const {
  for (size_t i = 0; i < layout_.count; ++i) {
    if (name == layout_.rects[i].name) return layout_.rects[i];
  }
  // Die does not return, which is why no return statement follows.
  Die(std::string(layout_.fileName) + " has no rectangle \"" + name + "\"");
}

void SheetPainter::Put(const velmora::SheetRect& rect, const Surface& layer) {
  // Art pixels are 2x2 sheet pixels, so every rectangle must sit on the grid.
  if (!Even(rect.x) || !Even(rect.y) || !Even(rect.width) || !Even(rect.height) ||
      (rect.masked() && (!Even(rect.maskX) || !Even(rect.maskY)))) {
    Die(std::string("rectangle \"") + rect.name + "\" is off the 2-pixel art grid");
  }
  // A 32x32 rectangle, for example, takes a 16x16 layer.
  if (layer.width * 2 != rect.width || layer.height * 2 != rect.height) {
    Die(std::string("art for \"") + rect.name + "\" is " + std::to_string(layer.width) + "x" +
        std::to_string(layer.height) + ", expected half of " + std::to_string(rect.width) + "x" +
        std::to_string(rect.height));
  }
  for (int32_t y = 0; y < layer.height; ++y) {
    for (int32_t x = 0; x < layer.width; ++x) {
      const Pixel p = layer.At(x, y);
      if (!rect.masked()) {
        if (p == kClear) Die(std::string("opaque \"") + rect.name + "\" has an uncovered pixel");
        half_.At(rect.x / 2 + x, rect.y / 2 + y) = p;
        continue;
      }
      const bool covered = p != kClear;
      // Rectangle positions are halved to reach art pixels: with rect.x 64, layer column 3 lands
      // in column 35 and becomes sheet columns 70 and 71. Clear pixels are stored as black under a
      // white mask, so kClear itself never reaches the sheet.
      half_.At(rect.x / 2 + x, rect.y / 2 + y) = covered ? p : velmora::kBlack;
      half_.At(rect.maskX / 2 + x, rect.maskY / 2 + y) = covered ? velmora::kBlack : velmora::kWhite;
    }
  }
}

Surface SheetPainter::Finish() const { return Double(half_); }

Sheets GenerateSheets(const ArtSet& art) {
  SheetPainter screen(velmora::kSheetLayouts[0]);
  SheetPainter hero(velmora::kSheetLayouts[1]);
  SheetPainter enemy(velmora::kSheetLayouts[2]);
  PaintScreenSheet(art, screen);
  PaintHeroSheet(art, hero);
  PaintEnemySheet(art, enemy);
  return Sheets{screen.Finish(), hero.Finish(), enemy.Finish()};
}

}  // namespace sheetgen
