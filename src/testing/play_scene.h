#pragma once
// A game in the middle of play for the benchmarks: every enemy out, a bomb
// burning, a shot in flight, kept in play however long a benchmark runs.
#include "base/null_platform.h"
#include "game/game.h"
#include "render/software_canvas.h"
#include "testing/test_support.h"

namespace velmora::testing {

struct PlayScene {
  NullPlatform platform;
  GAME game{platform, OpenStageFile()};
  SoftwareCanvas canvas;

  PlayScene() {
    platform.seconds = 1700000000;
    LoadFixtureSheets(canvas);
    for (int i = 0; i < kOpeningTicks; ++i) Tick();
    game.OnKeyDown(VK_SPACE_KEY);
    for (int i = 0; i < kReadyTicks + 3; ++i) Tick();
    game.OnKeyDown(VK_C_KEY);
    game.OnKeyDown(VK_X_KEY);
    Tick();
  }
  void Tick() {
    game.OnTimer();
    game.OnPaint(canvas);
  }
  void KeepPlaying() {
    game.scene = SCENE_PLAY;
    game.player.hp = 80;
    game.player.dead = 0;
    game.player.shotActive = 1;
    game.player.bombActive = 1;
    game.bomb.fuse = 10;
    for (ENEMY& e : game.enemies) {
      e.hp = 15;
      e.dead = e.counted = 0;
    }
  }
};

}  // namespace velmora::testing
