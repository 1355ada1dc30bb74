#include "render/canvas.h"

#include "sheets/layout.h"

namespace velmora {

const SheetInfo& InfoOf(Sheet sheet) {
  static constexpr SheetInfo kSheets[kSheetCount] = {
      {kSheetLayouts[0].fileName, kSheetLayouts[0].width, kSheetLayouts[0].height},
      {kSheetLayouts[1].fileName, kSheetLayouts[1].width, kSheetLayouts[1].height},
      {kSheetLayouts[2].fileName, kSheetLayouts[2].width, kSheetLayouts[2].height},
  };
  return kSheets[static_cast<int32_t>(sheet)];
}

void DrawDigit(Canvas& canvas, int32_t value, DigitSize size, int32_t destX, int32_t destY) {
  if (value < 0 || value > 9) return;
  const int32_t glyphX = value == 0 ? 400 : 256 + 16 * (value - 1);
  if (size == DigitSize::kSmall) {
    canvas.DrawOpaque(destX, destY, 16, 16, glyphX, 480);
  } else {
    canvas.DrawOpaque(destX, destY, 16, 32, glyphX, 496);
  }
}

}  // namespace velmora
