#include "game/status_panel.h"

#include "game/game.h"
#include "render/canvas.h"
#include "sheets/layout.h"
#include "sheets/panel_places.h"

namespace velmora {
namespace {

// Segments alternate between the two halves of one 16-pixel unit.
void DrawBarRow(Canvas& canvas, int32_t segments, int32_t row) {
  const int32_t rowY = kBarPlace.y + row * sheet::kBarSegmentEven.height;
  for (int32_t i = 0; i < segments; ++i) {
    const SheetRect& segment = i % 2 == 0 ? sheet::kBarSegmentEven : sheet::kBarSegmentOdd;
    DrawRect(canvas, segment, kBarPlace.x + segment.width * i, rowY);
  }
}

// Two digits of `value`, tens first, the ones one glyph to the right.
void DrawTwoDigits(Canvas& canvas, int32_t value, DigitSize size, PanelPlace place) {
  DrawDigit(canvas, value / 10, size, place.x, place.y);
  DrawDigit(canvas, value % 10, size, place.x + sheet::kSmallDigits[0]->width, place.y);
}

}  // namespace

void DrawStatusPanel(Canvas& canvas, const STATUS& status, const PLAYER& player) {
  DrawRect(canvas, sheet::kStatusPanel, 0, kPanelTop);

  DrawDigit(canvas, status.lives % 10, DigitSize::kBig, kLivesPlace.x, kLivesPlace.y);
  DrawTwoDigits(canvas, player.shotStock, DigitSize::kSmall, kShotsPlace);
  DrawTwoDigits(canvas, player.bombStock, DigitSize::kSmall, kBombsPlace);
  DrawTwoDigits(canvas, status.remaining, DigitSize::kBig, kFoesPlace);

  // Each segment stands for 2 hit points; the upper row holds the first 40.
  if (player.hp >= 40) {
    DrawBarRow(canvas, kBarSegmentsPerRow, 0);
    DrawBarRow(canvas, (player.hp - 40) / 2, 1);
  } else {
    DrawBarRow(canvas, player.hp / 2, 0);
  }
}

}  // namespace velmora
