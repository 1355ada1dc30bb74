#pragma once
// A game on an open stage with fixture sheets, and the handful of moves
// tests make with it: ticks with their paints, and the way into play.
#include <gtest/gtest.h>

#include <memory>

#include "base/null_platform.h"
#include "game/game.h"
#include "testing/test_support.h"

namespace velmora::testing {

class GameTest : public ::testing::Test {
 protected:
  explicit GameTest(const std::vector<CellValue>& stage = {})
      : stagePath(OpenStageFile(stage)), game(platform, stagePath) {
    LoadFixtureSheets(canvas);
    game.OnPaint(canvas);  // the first paint comes before any tick
  }

  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      game.OnTimer();
      game.OnPaint(canvas);
    }
  }
  void TimerOnly(int n) {
    for (int i = 0; i < n; ++i) game.OnTimer();
  }
  // From construction through the opening, the title and a whole ready
  // screen: the next tick is the first play tick.
  void EnterPlay() {
    Tick(kOpeningTicks);
    game.OnKeyDown(VK_SPACE_KEY);
    Tick(kReadyTicks);
    ASSERT_EQ(game.scene, SCENE_PLAY);
  }
  // Into play, with every enemy defeated and counted off: the hero alone.
  void EnterEmptyPlay() {
    EnterPlay();
    for (ENEMY& e : game.enemies) e.dead = e.counted = 1;
    Tick(1);
  }
  std::string At(int32_t x, int32_t y) const { return FixtureAt(canvas, x, y); }

  NullPlatform platform;
  std::string stagePath;
  GAME game;
  SoftwareCanvas canvas;
};

}  // namespace velmora::testing
