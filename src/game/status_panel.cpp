#include "game/status_panel.h"

#include "game/game.h"
#include "render/canvas.h"
#include "sheets/layout.h"
#include "sheets/panel_places.h"

namespace velmora {
namespace {

// The panel's draws, handed to the canvas as runs: the panel changes far
// less often than it is drawn, and a canvas that remembers the last frame
// tells an unchanged run at once. A run that fills up is passed on and the
// next one begun, so any number of segments is drawn.
class PanelRun {
 public:
  explicit PanelRun(Canvas& canvas) : canvas_(canvas) {}
  ~PanelRun() { Flush(); }
  PanelRun(const PanelRun&) = delete;
  PanelRun& operator=(const PanelRun&) = delete;

  void Add(const SheetRect& rect, int32_t x, int32_t y) {
    if (count_ == kCapacity) Flush();
    draws_[count_++] = PlaceRect(rect, x, y);
  }
  // As DrawDigit: a value outside 0..9 draws nothing.
  void AddDigit(int32_t value, DigitSize size, int32_t x, int32_t y) {
    if (value < 0 || value > 9) return;
    const SheetRect* const* glyphs = size == DigitSize::kSmall ? sheet::kSmallDigits : sheet::kBigDigits;
    Add(*glyphs[value], x, y);
  }
  void Flush() {
    if (count_ > 0) canvas_.DrawRun(draws_, count_);
    count_ = 0;
  }

 private:
  // The picture, seven digits and two full rows of segments.
  static constexpr size_t kCapacity = 8 + 2 * kBarSegmentsPerRow;
  Canvas& canvas_;
  RunDraw draws_[kCapacity];
  size_t count_ = 0;
};

// Segments alternate between the two halves of one 16-pixel unit.
void DrawBarRow(PanelRun& run, int32_t segments, int32_t row) {
  const int32_t rowY = kBarPlace.y + row * sheet::kBarSegmentEven.height;
  for (int32_t i = 0; i < segments; ++i) {
    const SheetRect& segment = i % 2 == 0 ? sheet::kBarSegmentEven : sheet::kBarSegmentOdd;
    run.Add(segment, kBarPlace.x + segment.width * i, rowY);
  }
}

// Two digits of `value`, tens first, the ones one glyph to the right.
void DrawTwoDigits(PanelRun& run, int32_t value, DigitSize size, PanelPlace place) {
  run.AddDigit(value / 10, size, place.x, place.y);
  run.AddDigit(value % 10, size, place.x + sheet::kSmallDigits[0]->width, place.y);
}

}  // namespace

void DrawStatusPanel(Canvas& canvas, const STATUS& status, const PLAYER& player) {
  PanelRun run(canvas);
  run.Add(sheet::kStatusPanel, 0, kPanelTop);

  run.AddDigit(status.lives % 10, DigitSize::kBig, kLivesPlace.x, kLivesPlace.y);
  DrawTwoDigits(run, player.shotStock, DigitSize::kSmall, kShotsPlace);
  DrawTwoDigits(run, player.bombStock, DigitSize::kSmall, kBombsPlace);
  DrawTwoDigits(run, status.remaining, DigitSize::kBig, kFoesPlace);

  // Each segment stands for 2 hit points; the upper row holds the first 40.
  if (player.hp >= 40) {
    DrawBarRow(run, kBarSegmentsPerRow, 0);
    DrawBarRow(run, (player.hp - 40) / 2, 1);
  } else {
    DrawBarRow(run, player.hp / 2, 0);
  }
}

}  // namespace velmora
