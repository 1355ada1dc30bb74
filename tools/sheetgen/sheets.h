#pragma once
// Builds the three sprite sheets from the art sources. Each sheet is painted
// at art resolution (half the sheet's size) and doubled at the end, which
// keeps every sprite, picture and caption on one pixel grid.
#include <cstdint>
#include <string>
#include <vector>

#include "art.h"
#include "sheets/layout.h"

namespace sheetgen {

// Sheet pixels no rectangle uses.
constexpr Pixel kUnusedFill = 0x202020;

struct Sheets {
  Surface screen;  // op.bmp
  Surface hero;    // Tavrin.bmp
  Surface enemy;   // the enemy sheet
  const Surface& Of(size_t layoutIndex) const;  // in kSheetLayouts order
};

Sheets GenerateSheets(const ArtSet& art);

// A sheet under construction, at art resolution.
class SheetPainter {
 public:
  explicit SheetPainter(const velmora::SheetLayout& layout);

  const velmora::SheetRect& Rect(const std::string& name) const;  // aborts when unknown
  // Puts an art layer of exactly half the rectangle's size in place. A masked
  // rectangle gets its picture and its mask by the mask rule; an opaque one
  // must be covered everywhere.
  void Put(const velmora::SheetRect& rect, const Surface& layer);
  void Put(const std::string& name, const Surface& layer) { Put(Rect(name), layer); }
  // The finished sheet at full resolution.
  Surface Finish() const;

 private:
  const velmora::SheetLayout& layout_;
  Surface half_;
};

// The painters of each sheet's contents.
void PaintHeroSheet(const ArtSet& art, SheetPainter& sheet);
void PaintEnemySheet(const ArtSet& art, SheetPainter& sheet);
void PaintScreenSheet(const ArtSet& art, SheetPainter& sheet);

// Procedural sprites, exposed for the screen pictures that reuse them.
Surface DrawExplosion();                      // 48x48 art pixels
Surface DrawSlash(int32_t facingRow, int32_t frame);  // 16x16; rows down, left, up, right
// The hero frame `frame` of a band ("walk", "sword", "throw") and facing
// ("down", "left", "up", "right"); the left facing mirrors the right one.
Surface HeroFrame(const ArtSet& art, const std::string& band, const std::string& facing, int32_t frame);
// The enemy frame for a facing ("down", "right", "left", "up").
Surface EnemyFrame(const ArtSet& art, const std::string& facing, int32_t frame);

}  // namespace sheetgen
