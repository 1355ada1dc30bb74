/*
 * Checks the sheet generator from end to end: the layout table, the sheets painted from the art on
 * disk, the parsers for palettes and grids, and the stage map. The layout and map tests read their
 * data directly, while the pixel tests share one set of sheets that is built on first use. Loops
 * walk the layouts by index, and the same index picks the matching sheet through Of, so both must
 * stay in one order. Paths start at VELMORA_SOURCE_DIR, which the build has to define.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "render/bmp.h"
#include "sheetgen/art.h"
#include "sheetgen/sheets.h"
#include "sheets/layout.h"

namespace sheetgen {
namespace {

using velmora::kSheetLayoutCount;
using velmora::kSheetLayouts;
using velmora::SheetRect;

// EXPECT_TRUE records a load failure but does not stop, so GenerateSheets still runs on whatever
// art was loaded.
Sheets Generate() {
  ArtSet art;
  std::string error;
  EXPECT_TRUE(LoadArtSet(VELMORA_SOURCE_DIR "/data/art", art, error)) << error;
  return GenerateSheets(art);
}

// The function-local static is built once, on the first call, and later tests in the same process
// reuse it. Tests must treat it as read-only.
const Sheets& Generated() {
  static const Sheets sheets = Generate();
  return sheets;
}

struct Area {
  std::string name;
  int32_t x, y, w, h;
};

// Every area a sheet's rectangles claim: pictures, opaque pictures and masks.
std::vector<Area> AreasOf(const velmora::SheetLayout& layout) {
  std::vector<Area> areas;
  for (size_t i = 0; i < layout.count; ++i) {
    const SheetRect& r = layout.rects[i];
    areas.push_back({r.name, r.x, r.y, r.width, r.height});
    // A mask has the size of its picture, so only its position is stored. The suffix gives it a
    // name of its own, which the duplicate-name check relies on.
    if (r.masked()) areas.push_back({std::string(r.name) + " (mask)", r.maskX, r.maskY, r.width, r.height});
  }
  return areas;
}

TEST(SheetLayout, RectanglesLieInsideTheSmallestSheetAndNeverOverlap) {
  for (size_t s = 0; s < kSheetLayoutCount; ++s) {
    const auto& layout = kSheetLayouts[s];
    const std::vector<Area> areas = AreasOf(layout);
    int32_t right = 0, bottom = 0;
    std::set<std::string> names;
    for (const Area& a : areas) {
      EXPECT_TRUE(names.insert(a.name).second) << layout.fileName << ": " << a.name << " twice";
      EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.w > 0 && a.h > 0 && a.x + a.w <= layout.width &&
                  a.y + a.h <= layout.height)
          << layout.fileName << ": " << a.name;
      // The furthest right and bottom edges give the smallest sheet that holds every area. They
      // must equal the layout's size exactly, so removing the outermost rectangle means shrinking
      // the sheet too.
      right = std::max(right, a.x + a.w);
      bottom = std::max(bottom, a.y + a.h);
    }
    EXPECT_EQ(right, layout.width) << layout.fileName << " is wider than its rectangles need";
    EXPECT_EQ(bottom, layout.height) << layout.fileName << " is taller than its rectangles need";
    for (size_t i = 0; i < areas.size(); ++i) {
      for (size_t j = i + 1; j < areas.size(); ++j) {
        const Area& a = areas[i];
        const Area& b = areas[j];
        // Edges are half-open, so touching areas count as apart: one at x 0 with width 32 ends at
        // 32, and a neighbour may start at x 32.
        const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
        EXPECT_TRUE(apart) << layout.fileName << ": " << a.name << " overlaps " << b.name;
      }
    }
  }
}

TEST(Sheets, HaveTheLayoutSizesAndOnlyTwentyFourBitColours) {
  for (size_t s = 0; s < kSheetLayoutCount; ++s) {
    const velmora::Surface& sheet = Generated().Of(s);
    EXPECT_EQ(sheet.width, kSheetLayouts[s].width) << kSheetLayouts[s].fileName;
    EXPECT_EQ(sheet.height, kSheetLayouts[s].height) << kSheetLayouts[s].fileName;
    size_t wide = 0;
    // Counting first gives one failure per sheet instead of one per pixel.
    for (velmora::Pixel p : sheet.pixels) wide += p > velmora::kWhite ? 1 : 0;
    EXPECT_EQ(wide, 0u) << kSheetLayouts[s].fileName << " has pixels outside 0x00RRGGBB";
  }
}

TEST(Sheets, EveryMaskedSpriteFollowsTheMaskRule) {
  for (size_t s = 0; s < kSheetLayoutCount; ++s) {
    const auto& layout = kSheetLayouts[s];
    const velmora::Surface& sheet = Generated().Of(s);
    for (size_t i = 0; i < layout.count; ++i) {
      const SheetRect& r = layout.rects[i];
      if (!r.masked()) continue;
      // Black in the mask means covered and white means see-through, where the picture must be
      // black. Any other mask value is an error. A usable sprite covers at least one pixel but
      // leaves at least one open.
      int32_t covered = 0, badMask = 0, leaks = 0;
      for (int32_t y = 0; y < r.height; ++y) {
        for (int32_t x = 0; x < r.width; ++x) {
          const velmora::Pixel mask = sheet.At(r.maskX + x, r.maskY + y);
          const velmora::Pixel picture = sheet.At(r.x + x, r.y + y);
          if (mask == velmora::kBlack) ++covered;
          else if (mask != velmora::kWhite) ++badMask;
          else if (picture != velmora::kBlack) ++leaks;
        }
      }
      EXPECT_EQ(badMask, 0) << r.name << ": mask pixels neither black nor white";
      EXPECT_EQ(leaks, 0) << r.name << ": picture not black where the mask is white";
      EXPECT_GT(covered, 0) << r.name << ": the sprite covers nothing";
      EXPECT_LT(covered, r.width * r.height) << r.name << ": the sprite covers its whole cell";
    }
  }
}

// Generates a second set from scratch and compares the encoded files, so any dependence on
// leftover state or unset memory can show up as a difference.
TEST(Sheets, SameSourcesGiveTheSameBytes) {
  const Sheets again = Generate();
  for (size_t s = 0; s < kSheetLayoutCount; ++s) {
    EXPECT_TRUE(velmora::EncodeBmp24(again.Of(s)) == velmora::EncodeBmp24(Generated().Of(s)))
        << kSheetLayouts[s].fileName;
  }
}

TEST(ArtSources, MalformedGridsAreRejected) {
  Palette palette;
  std::string error;
  ASSERT_TRUE(ParsePalette("K 101018 outline\nW f6f2e6 white\n", palette, error)) << error;
  // Each case pairs a faulty text with a fragment its error must contain. The palette knows only K
  // and W, so X is unknown, and in the first case the second row is one cell wide after a row of
  // two.
  const std::pair<const char*, const char*> cases[] = {
      {"[a]\nKW\nK\n", "row is 1 wide"},
      {"[a]\nKX\n", "unknown colour 'X'"},
      {"[a]\nKW\n\n[a]\nWK\n", "defined twice"},
      {"KW\n", "outside a [grid]"},
  };
  for (const auto& [text, reason] : cases) {
    // A new book and an emptied error keep one case from affecting the next: grid "a" appears in
    // several cases, and an old message could otherwise satisfy the search.
    GridBook book;
    error.clear();
    EXPECT_FALSE(ParseGrids(text, palette, book, error)) << text;
    EXPECT_NE(error.find(reason), std::string::npos) << text << " gave: " << error;
  }
  Palette bad;
  // The line has the same form as the valid ones above, so it is the dot as a colour key that is
  // refused.
  EXPECT_FALSE(ParsePalette(". 000000 dot\n", bad, error));
}

TEST(Stage, MapFileHasTheShapeThePlayNeeds) {
  std::ifstream in(VELMORA_SOURCE_DIR "/data/map1.txt");
  ASSERT_TRUE(in) << "data/map1.txt";
  std::vector<std::vector<int>> rows;
  for (std::string line; std::getline(in, line);) {
    std::istringstream cells(line);
    rows.emplace_back();
    // Reading stops at the first token that is not a number, so a stray character shows up as a
    // short row. A blank line adds an empty row and upsets the row count.
    for (int v; cells >> v;) rows.back().push_back(v);
  }
  // The size checks are ASSERTs because the fixed indexes further down need all 10 rows and 20
  // columns to exist.
  ASSERT_EQ(rows.size(), 10u);
  for (size_t r = 0; r < rows.size(); ++r) {
    ASSERT_EQ(rows[r].size(), 20u) << "row " << r;
    for (size_t c = 0; c < 20; ++c) {
      EXPECT_TRUE(rows[r][c] == 0 || rows[r][c] == 1) << "cell " << c << "," << r;
      if (r == 0 || r == 9 || c == 0 || c == 19) {
        EXPECT_EQ(rows[r][c], 1) << "border " << c << "," << r;
      }
    }
  }
  EXPECT_EQ(rows[5][10], 0) << "the hero's start cell";
  for (size_t c = 1; c <= 18; ++c) EXPECT_EQ(rows[2][c], 0) << "the enemies' row, column " << c;
  // Every open cell can be reached from the start, moving a whole cell at a time.
  std::vector<std::pair<size_t, size_t>> todo = {{10, 5}};
  // Cells are held as column then row, the reverse of the indexing in rows. The start is marked as
  // seen at once so that it is not queued again.
  std::set<std::pair<size_t, size_t>> seen(todo.begin(), todo.end());
  while (!todo.empty()) {
    const auto [c, r] = todo.back();
    todo.pop_back();
    for (const auto& [nc, nr] : {std::pair{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}}) {
      // insert reports true only for a new cell, so each cell is queued once and the loop ends. A
      // closed border stops the fill before it can step off the map.
      if (rows[nr][nc] == 0 && seen.insert({nc, nr}).second) todo.push_back({nc, nr});
    }
  }
  size_t open = 0;
  for (const auto& row : rows) open += static_cast<size_t>(std::count(row.begin(), row.end(), 0));
  // With an open start, seen holds only open cells, so equal counts mean that none was missed.
  EXPECT_EQ(seen.size(), open) << "some floor cannot be reached from the start";
}

}  // namespace
}  // namespace sheetgen
