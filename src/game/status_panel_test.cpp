/*
 * Records the draw calls of the status panel and compares them with exact target and source
 * rectangles. The Draw helper builds the counts, runs DrawStatusPanel once and sorts the calls
 * into digits and the two bar rows, which the tests then check separately.
 */
#include "game/status_panel.h"

#include <gtest/gtest.h>

#include "game/game.h"
#include "testing/test_support.h"

namespace velmora {
namespace {

using testing::DrawCall;
using testing::DrawLog;
using testing::Opaque;

struct PanelDraw {
  std::vector<DrawCall> digits;
  std::vector<DrawCall> upperBar, lowerBar;
};

// The sheet selection is cleared from the log, so call 0 must be the panel picture and everything
// after it is a digit or a bar segment.
PanelDraw Draw(int32_t lives, int32_t remaining, int32_t hp, int32_t shots, int32_t bombs) {
  STATUS status{remaining, lives};
  PLAYER player = testing::HeroAt(320, 160);
  player.hp = hp;
  player.shotStock = shots;
  player.bombStock = bombs;
  DrawLog log;
  log.SelectSheet(Sheet::kScreen);
  log.clear();
  DrawStatusPanel(log, status, player);
  EXPECT_EQ(log.calls.at(0), Opaque(Sheet::kScreen, {0, 320, 640, 160, 0, 608}));
  PanelDraw result;
  for (size_t i = 1; i < log.calls.size(); ++i) {
    const DrawCall& call = log.calls[i];
    // Rows are told apart by their target y. The big enemy digits also start at y 400, so the
    // lower bar needs the width of 8 as well; those digits are 16 wide.
    if (call.args[1] == 384) {
      result.upperBar.push_back(call);
    } else if (call.args[1] == 400 && call.args[2] == 8) {
      result.lowerBar.push_back(call);
    } else {
      result.digits.push_back(call);
    }
  }
  return result;
}

TEST(StatusPanelTest, StartOfPlayShowsEveryCount) {
  const PanelDraw panel = Draw(3, 20, 80, 15, 5);
  const std::vector<DrawCall> expected = {
      Opaque(Sheet::kScreen, {96, 416, 16, 32, 288, 496}),   // 3 lives
      Opaque(Sheet::kScreen, {208, 432, 16, 16, 256, 480}),  // 1
      Opaque(Sheet::kScreen, {224, 432, 16, 16, 320, 480}),  // 5 shots
      Opaque(Sheet::kScreen, {288, 432, 16, 16, 400, 480}),  // 0
      Opaque(Sheet::kScreen, {304, 432, 16, 16, 320, 480}),  // 5 bombs
      Opaque(Sheet::kScreen, {560, 400, 16, 32, 272, 496}),  // 2
      Opaque(Sheet::kScreen, {576, 400, 16, 32, 400, 496}),  // 0 enemies
  };
  // The comparison covers the drawing order too: lives, shots, bombs, then enemies, with tens
  // before ones.
  EXPECT_EQ(panel.digits, expected);
  EXPECT_EQ(panel.upperBar.size(), 20u);
  EXPECT_EQ(panel.lowerBar.size(), 20u);
}

TEST(StatusPanelTest, HitPointBarSegments) {
  struct BarCase {
    int32_t hp;
    size_t upper, lower;
  };
  // Halves are dropped: 79 gives 20 segments above and (79 - 40) / 2 = 19 below, and 1 gives none.
  // At -9 the segment count is negative and the loop draws nothing.
  const BarCase cases[] = {{80, 20, 20}, {79, 20, 19}, {42, 20, 1}, {41, 20, 0}, {40, 20, 0},
                           {39, 19, 0},  {2, 1, 0},    {1, 0, 0},   {0, 0, 0},   {-9, 0, 0}};
  for (const BarCase& c : cases) {
    const PanelDraw panel = Draw(3, 20, c.hp, 15, 5);
    EXPECT_EQ(panel.upperBar.size(), c.upper) << "hp " << c.hp;
    EXPECT_EQ(panel.lowerBar.size(), c.lower) << "hp " << c.hp;
  }
  const PanelDraw at42 = Draw(3, 20, 42, 15, 5);
  EXPECT_EQ(at42.lowerBar.at(0), Opaque(Sheet::kScreen, {176, 400, 8, 16, 256, 544}));
  // 39 hit points give 19 segments, so the last has index 18 and sits at 176 + 8 * 18 = 320. An
  // even index uses the half at source x 256, an odd one the half at 264.
  const PanelDraw at39 = Draw(3, 20, 39, 15, 5);
  EXPECT_EQ(at39.upperBar.back(), Opaque(Sheet::kScreen, {320, 384, 8, 16, 256, 544}));
  EXPECT_EQ(at39.upperBar.at(1), Opaque(Sheet::kScreen, {184, 384, 8, 16, 264, 544}));
}

TEST(StatusPanelTest, OutOfRangeDigitsAreLeftToThePanel) {
  // 0 lives and 0 shots draw zeros; negative counts and tens of ten or more draw nothing.
  const PanelDraw zeros = Draw(0, 20, 80, 0, 5);
  EXPECT_EQ(zeros.digits.at(0), Opaque(Sheet::kScreen, {96, 416, 16, 32, 400, 496}));
  EXPECT_EQ(zeros.digits.at(1).args[4], 400);
  EXPECT_EQ(zeros.digits.at(2).args[4], 400);

  // -3 shots: the tens truncate to 0 and are drawn, the units are -3 and are not.
  const PanelDraw odd = Draw(-1, 105, 80, -3, 5);
  // Four of the seven digits remain. The -1 lives draw nothing, and 105 enemies give a tens value
  // of 10, which has no glyph, and a 5 that is drawn.
  const std::vector<DrawCall> expected = {
      Opaque(Sheet::kScreen, {208, 432, 16, 16, 400, 480}),
      Opaque(Sheet::kScreen, {288, 432, 16, 16, 400, 480}),
      Opaque(Sheet::kScreen, {304, 432, 16, 16, 320, 480}),
      Opaque(Sheet::kScreen, {576, 400, 16, 32, 320, 496}),
  };
  EXPECT_EQ(odd.digits, expected);
}

}  // namespace
}  // namespace velmora
