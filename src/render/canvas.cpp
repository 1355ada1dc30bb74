/*
 * Turns sheet rectangles into canvas transfers, either made at once by DrawRect or set down by
 * PlaceRect as a RunDraw for DrawRun to carry out. Both must choose masked or opaque and add the
 * frame offsets alike, or a run would show other pixels than single draws. The run methods here
 * are the plain fallback, sending each draw in order through the virtual DrawMasked or DrawOpaque.
 */
#include "render/canvas.h"

#include "sheets/layout.h"

namespace velmora {

const SheetInfo& InfoOf(Sheet sheet) {
  // The enumerator is the index, so kSheetLayouts must keep the order of Sheet; static storage
  // keeps the returned reference valid.
  static constexpr SheetInfo kSheets[kSheetCount] = {
      {kSheetLayouts[0].fileName, kSheetLayouts[0].width, kSheetLayouts[0].height},
      {kSheetLayouts[1].fileName, kSheetLayouts[1].width, kSheetLayouts[1].height},
      {kSheetLayouts[2].fileName, kSheetLayouts[2].width, kSheetLayouts[2].height},
  };
  return kSheets[static_cast<int32_t>(sheet)];
}

std::string SheetPath(Sheet sheet, const std::string& directory) {
  const std::string name = InfoOf(sheet).fileName;
  return directory.empty() ? name : directory + "/" + name;
}

void DrawRect(Canvas& canvas, const SheetRect& rect, int32_t destX, int32_t destY, int32_t frameX,
              int32_t frameY) {
  if (rect.masked()) {
    canvas.DrawMasked(destX, destY, rect.width, rect.height, rect.maskX + frameX,
                      rect.maskY + frameY, rect.x + frameX, rect.y + frameY);
  } else {
    canvas.DrawOpaque(destX, destY, rect.width, rect.height, rect.x + frameX, rect.y + frameY);
  }
}

void Canvas::DrawRun(const RunDraw* draws, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const RunDraw& d = draws[i];
    if (d.masked != 0) {
      DrawMasked(d.destX, d.destY, d.width, d.height, d.maskX, d.maskY, d.pictureX, d.pictureY);
    } else {
      DrawOpaque(d.destX, d.destY, d.width, d.height, d.pictureX, d.pictureY);
    }
  }
}

void Canvas::DrawRunFrom(const void* inputs, size_t /*size*/, RunBuilder build) {
  // Left unfilled: DrawRun reads just the first draws, as many as build returns.
  RunDraw draws[kMaxBuiltRunDraws];
  DrawRun(draws, build(inputs, draws));
}

RunDraw PlaceRect(const SheetRect& rect, int32_t destX, int32_t destY, int32_t frameX, int32_t frameY) {
  // Zeroed so that an opaque draw keeps mask fields of 0: runs are compared as bytes, and stray
  // values would make equal draws differ.
  RunDraw d{};
  d.masked = rect.masked() ? 1 : 0;
  d.destX = destX;
  d.destY = destY;
  d.width = rect.width;
  d.height = rect.height;
  d.pictureX = rect.x + frameX;
  d.pictureY = rect.y + frameY;
  if (rect.masked()) {
    d.maskX = rect.maskX + frameX;
    d.maskY = rect.maskY + frameY;
  }
  return d;
}

void DrawDigit(Canvas& canvas, int32_t value, DigitSize size, int32_t destX, int32_t destY) {
  if (value < 0 || value > 9) return;
  const SheetRect* const* glyphs = size == DigitSize::kSmall ? sheet::kSmallDigits : sheet::kBigDigits;
  DrawRect(canvas, *glyphs[value], destX, destY);
}

}  // namespace velmora
