#include "render/canvas.h"

namespace velmora {

const SheetInfo& InfoOf(Sheet sheet) {
  static constexpr SheetInfo kSheets[kSheetCount] = {
      {"op.bmp", 1920, 1440},
      {"Tavrin.bmp", 384, 480},
      {"\xE3\x83\x81\xE3\x83\x83\xE3\x83\x97\xE3\x82\xBB\xE3\x83\x83\xE3\x83\x88"
       "\xEF\xBC\x88\xE3\x83\x96\xE3\x83\xAA\xE3\x83\xB3\xE3\x83\x87\xEF\xBC\x89.bmp",
       128, 128},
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
