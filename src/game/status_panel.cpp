#include "game/status_panel.h"

#include "game/game.h"
#include "render/canvas.h"

namespace velmora {
namespace {

void DrawBarRow(Canvas& canvas, int32_t segments, int32_t rowY) {
  for (int32_t i = 0; i < segments; ++i) {
    const int32_t glyphX = i % 2 == 0 ? 256 : 264;
    canvas.DrawOpaque(176 + 8 * i, rowY, 8, 16, glyphX, 544);
  }
}

}  // namespace

void DrawStatusPanel(Canvas& canvas, const STATUS& status, const PLAYER& player) {
  canvas.DrawOpaque(0, 320, 640, 160, 0, 608);

  DrawDigit(canvas, status.lives % 10, DigitSize::kBig, 96, 416);
  DrawDigit(canvas, player.shotStock / 10, DigitSize::kSmall, 208, 432);
  DrawDigit(canvas, player.shotStock % 10, DigitSize::kSmall, 224, 432);
  DrawDigit(canvas, player.bombStock / 10, DigitSize::kSmall, 288, 432);
  DrawDigit(canvas, player.bombStock % 10, DigitSize::kSmall, 304, 432);
  DrawDigit(canvas, status.remaining / 10, DigitSize::kBig, 560, 400);
  DrawDigit(canvas, status.remaining % 10, DigitSize::kBig, 576, 400);

  // Each segment stands for 2 hit points; the upper row holds the first 40.
  if (player.hp >= 40) {
    DrawBarRow(canvas, 20, 384);
    DrawBarRow(canvas, (player.hp - 40) / 2, 400);
  } else {
    DrawBarRow(canvas, player.hp / 2, 384);
  }
}

}  // namespace velmora
