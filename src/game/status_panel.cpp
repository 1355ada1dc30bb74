#include "game/status_panel.h"

#include "game/game.h"
#include "render/canvas.h"
#include "sheets/layout.h"
#include "sheets/panel_places.h"

namespace velmora {
namespace {

// All the panel shows, and so all its draws follow from.
struct PanelInputs {
  int32_t lives, shotStock, bombStock, remaining, hp;
};

// The panel's draws written into an array.
class PanelDraws {
 public:
  explicit PanelDraws(RunDraw* draws) : draws_(draws) {}
  void Add(const SheetRect& rect, int32_t x, int32_t y) { draws_[count_++] = PlaceRect(rect, x, y); }
  size_t count() const { return count_; }

 private:
  RunDraw* draws_;
  size_t count_ = 0;
};

// The panel's draws handed to the canvas as runs of any length: a run that
// fills up is passed on and the next one begun, for a bar longer than any
// one run holds.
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

// As DrawDigit: a value outside 0..9 draws nothing.
template <typename Draws>
void AddDigit(Draws& draws, int32_t value, DigitSize size, int32_t x, int32_t y) {
  if (value < 0 || value > 9) return;
  const SheetRect* const* glyphs = size == DigitSize::kSmall ? sheet::kSmallDigits : sheet::kBigDigits;
  draws.Add(*glyphs[value], x, y);
}

// Segments alternate between the two halves of one 16-pixel unit.
template <typename Draws>
void AddBarRow(Draws& draws, int32_t segments, int32_t row) {
  const int32_t rowY = kBarPlace.y + row * sheet::kBarSegmentEven.height;
  for (int32_t i = 0; i < segments; ++i) {
    const SheetRect& segment = i % 2 == 0 ? sheet::kBarSegmentEven : sheet::kBarSegmentOdd;
    draws.Add(segment, kBarPlace.x + segment.width * i, rowY);
  }
}

// Two digits of `value`, tens first, the ones one glyph to the right.
template <typename Draws>
void AddTwoDigits(Draws& draws, int32_t value, DigitSize size, PanelPlace place) {
  AddDigit(draws, value / 10, size, place.x, place.y);
  AddDigit(draws, value % 10, size, place.x + sheet::kSmallDigits[0]->width, place.y);
}

// The segments of the bar's two rows: each stands for 2 hit points, and
// the upper row holds the first 40.
int32_t UpperSegments(int32_t hp) { return hp >= 40 ? kBarSegmentsPerRow : hp / 2; }
int32_t LowerSegments(int32_t hp) { return hp >= 40 ? (hp - 40) / 2 : 0; }

template <typename Draws>
void AddPanel(Draws& draws, const PanelInputs& in) {
  draws.Add(sheet::kStatusPanel, 0, kPanelTop);
  AddDigit(draws, in.lives % 10, DigitSize::kBig, kLivesPlace.x, kLivesPlace.y);
  AddTwoDigits(draws, in.shotStock, DigitSize::kSmall, kShotsPlace);
  AddTwoDigits(draws, in.bombStock, DigitSize::kSmall, kBombsPlace);
  AddTwoDigits(draws, in.remaining, DigitSize::kBig, kFoesPlace);
  AddBarRow(draws, UpperSegments(in.hp), 0);
  AddBarRow(draws, LowerSegments(in.hp), 1);
}

size_t PlacePanel(const PanelInputs& in, RunDraw* draws) {
  PanelDraws out(draws);
  AddPanel(out, in);
  return out.count();
}

}  // namespace

// The panel changes far less often than it is drawn: it goes to the canvas
// as a run built from what it shows, which a canvas that remembers the last
// frame tells unchanged from those five numbers alone. A bar too long for
// one run (hit points far past any the game gives) goes as runs of draws.
void DrawStatusPanel(Canvas& canvas, const STATUS& status, const PLAYER& player) {
  const PanelInputs in{status.lives, player.shotStock, player.bombStock, status.remaining, player.hp};
  // The picture and at most seven digits, then the segments.
  const int64_t most = 8 + int64_t{UpperSegments(in.hp)} + LowerSegments(in.hp);
  if (most <= static_cast<int64_t>(kMaxBuiltRunDraws)) {
    DrawRunFrom<PanelInputs, PlacePanel>(canvas, in);
  } else {
    PanelRun run(canvas);
    AddPanel(run, in);
  }
}

}  // namespace velmora
