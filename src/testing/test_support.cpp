/*
 * Lets tests check what was drawn and gives them stages to play on. A logging canvas turns drawing
 * calls into comparable records; a pixel canvas instead gets sheets whose rectangles carry
 * computed colours, which a lookup turns back into rectangle names. Stage text is either written
 * to a scratch folder or parsed straight into a map, so both routes share one format.
 */
#include "testing/test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace velmora::testing {

DrawCall Select(Sheet sheet) { return {DrawCall::Kind::kSelect, sheet, {}}; }
DrawCall Opaque(Sheet sheet, std::vector<int32_t> args) {
  return {DrawCall::Kind::kOpaque, sheet, std::move(args)};
}
DrawCall Masked(Sheet sheet, std::vector<int32_t> args) {
  return {DrawCall::Kind::kMasked, sheet, std::move(args)};
}

// The selection is both remembered and logged: later draw records carry this sheet, and its place
// among the draws stays testable.
void DrawLog::SelectSheet(Sheet sheet) {
  current_ = sheet;
  calls.push_back(Select(sheet));
}
void DrawLog::DrawOpaque(int32_t destX, int32_t destY, int32_t width, int32_t height, int32_t srcX,
                         int32_t srcY) {
  calls.push_back(Opaque(current_, {destX, destY, width, height, srcX, srcY}));
}
void DrawLog::DrawMasked(int32_t destX, int32_t destY, int32_t width, int32_t height,
                         int32_t maskX, int32_t maskY, int32_t pictureX, int32_t pictureY) {
  calls.push_back(
      Masked(current_, {destX, destY, width, height, maskX, maskY, pictureX, pictureY}));
}
std::vector<DrawCall> DrawLog::Of(DrawCall::Kind kind) const {
  std::vector<DrawCall> found;
  for (const DrawCall& call : calls) {
    if (call.kind == kind) found.push_back(call);
  }
  return found;
}

namespace {
// Owns the scratch folder; removes it when the process's statics go.
struct ScratchFolder {
  std::string path;
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~ScratchFolder() {
    // With an error_code a failed removal is reported rather than thrown out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};
}  // namespace

PLAYER HeroAt(int32_t x, int32_t y, int32_t facing) {
  PLAYER p;
  p.Reset();
  p.x = x;
  p.y = y;
  p.facing = facing;
  return p;
}

std::string ScratchDir() {
  static const ScratchFolder folder;
  return folder.path;
}

std::string WriteScratchFile(const std::string& name, const std::string& contents) {
  // The serial keeps equal names apart in the one folder the process shares: two stage files
  // become 1-map1.txt and 2-map1.txt.
  static int serial = 0;
  const std::string path = ScratchDir() + "/" + std::to_string(++serial) + "-" + name;
  std::ofstream out(path, std::ios::binary);
  out << contents;
  return path;
}

std::string StageText(const std::vector<CellValue>& changes) {
  int32_t cells[kMapRows][kMapColumns];
  for (int32_t row = 0; row < kMapRows; ++row) {
    for (int32_t col = 0; col < kMapColumns; ++col) {
      cells[row][col] =
          (row == 0 || row == kMapRows - 1 || col == 0 || col == kMapColumns - 1) ? 1 : 0;
    }
  }
  // Applied after the border, so a change can open a wall; for a repeated cell the last entry
  // wins. Positions index the array directly and must lie inside the map.
  for (const CellValue& change : changes) cells[change.row][change.col] = change.value;
  std::string text;
  for (const auto& row : cells) {
    for (int32_t col = 0; col < kMapColumns; ++col) {
      text += std::to_string(row[col]);
      text += col + 1 < kMapColumns ? ' ' : '\n';
    }
  }
  return text;
}

std::string OpenStageFile(const std::vector<CellValue>& changes) {
  return WriteScratchFile("map1.txt", StageText(changes));
}

MAP OpenStage(const std::vector<CellValue>& changes) {
  MAP map;
  const std::string text = StageText(changes);
  ReadStageText(map, text.data(), text.size());
  return map;
}

}  // namespace velmora::testing

#include "sheets/layout.h"

namespace velmora::testing {
namespace {
// Red tells the rectangle and green the sheet: sheet 2, index 4 gives (5, 145, 0xA5). Both fit in
// a byte up to index 254 and sheet 3, which keeps the colours distinct.
Pixel FixtureColour(size_t sheet, size_t index) {
  return Rgb(static_cast<uint32_t>(index + 1), static_cast<uint32_t>(sheet * 64 + 17), 0xA5);
}
}  // namespace

void LoadFixtureSheets(SoftwareCanvas& canvas) {
  for (size_t s = 0; s < kSheetLayoutCount; ++s) {
    const SheetLayout& layout = kSheetLayouts[s];
    // The filler's blue is 1, not 0xA5, so a pixel from outside the rectangles matches none of
    // them.
    Surface sheet(layout.width, layout.height, Rgb(1, 1, 1));
    for (size_t i = 0; i < layout.count; ++i) {
      const SheetRect& rect = layout.rects[i];
      for (int32_t y = 0; y < rect.height; ++y) {
        for (int32_t x = 0; x < rect.width; ++x) {
          sheet.At(rect.x + x, rect.y + y) = FixtureColour(s, i);
          if (rect.masked()) sheet.At(rect.maskX + x, rect.maskY + y) = kBlack;
        }
      }
    }
    canvas.SetSheet(static_cast<Sheet>(s), std::move(sheet));
  }
}

std::string FixtureAt(const SoftwareCanvas& canvas, int32_t x, int32_t y) {
  const Pixel p = canvas.backBuffer().At(x, y);
  for (size_t s = 0; s < kSheetLayoutCount; ++s) {
    for (size_t i = 0; i < kSheetLayouts[s].count; ++i) {
      if (FixtureColour(s, i) == p) return kSheetLayouts[s].rects[i].name;
    }
  }
  return "?";
}

}  // namespace velmora::testing
