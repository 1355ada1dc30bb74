/*
 * Drives a whole GAME through its tick, key and paint handlers and checks the state and the
 * picture after each step. The fixture tests begin in the opening scene and go on by Tick, which
 * runs the timer and then the paint, or by TimerOnly and direct OnPaint calls, which show which
 * handler makes a change. The opening and ready counters grow on the timer, but the paint makes
 * the switch at their end, so both handlers must run for the game to move on. Several tests write
 * fields such as hp by hand to reach a state without playing up to it.
 */
#include "game/game.h"

#include <gtest/gtest.h>

#include <fstream>

#include "testing/game_fixture.h"

namespace velmora {
namespace {

using testing::DrawCall;
using testing::DrawLog;
using testing::GameTest;

TEST(GameConstructionTest, StartValuesAndTheStageRead) {
  NullPlatform platform;
  GAME game(platform, testing::OpenStageFile({{3, 4, 7}}));
  EXPECT_EQ(game.scene, SCENE_OPENING);
  EXPECT_EQ(game.status.remaining, 20);
  EXPECT_EQ(game.status.lives, 3);
  EXPECT_EQ(game.player.hp, 80);
  // The hero's box is still all zeros after construction, while the enemies' boxes already fit
  // their start position at 64, 64.
  EXPECT_EQ(game.player.box, (BOX{0, 0, 0, 0}));
  // Cells lie row by row, 20 to a row, so column 3, row 4 lands at index 4 * 20 + 3 = 83.
  EXPECT_EQ(game.map.cells[4 * 20 + 3], 7);
  EXPECT_EQ(game.enemies[19].box, (BOX{68, 68, 91, 91}));
  EXPECT_FALSE(game.TakeStageFailure());

  const std::string absent = testing::ScratchDir() + "/absent.txt";
  GAME missing(platform, absent);
  const std::optional<StageFailure> failure = missing.TakeStageFailure();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->path, absent);
  EXPECT_EQ(failure->reason, "No such file or directory");
  EXPECT_FALSE(missing.TakeStageFailure()) << "a failure is handed out once";
}

// The paint sees the count its own tick has just raised: tick 50 brings the second picture, and
// tick 70 changes the scene without drawing. The title therefore appears only with tick 71.
TEST_F(GameTest, OpeningShowsTwoPicturesThenTheTitle) {
  EXPECT_EQ(At(0, 0), "opening first") << "the very first paint";
  Tick(49);
  EXPECT_EQ(At(320, 240), "opening first");
  Tick(1);
  EXPECT_EQ(At(320, 240), "opening second");
  Tick(19);
  EXPECT_EQ(game.scene, SCENE_OPENING);
  Tick(1);  // the paint that finds 70 draws nothing and switches
  EXPECT_EQ(At(320, 240), "opening second");
  EXPECT_EQ(game.scene, SCENE_TITLE);
  EXPECT_EQ(game.openingCount, 0);
  Tick(1);
  EXPECT_EQ(At(0, 0), "title");
  EXPECT_EQ(At(114, 378), "title prompt");
  // The ticks add up to 49 + 1 + 19 + 1 + 1 = 71, with one repaint request each.
  EXPECT_EQ(platform.repaints, 71);
}

TEST_F(GameTest, TitlePromptBlinksThirtyTwoOnSixteenOff) {
  Tick(kOpeningTicks);
  struct BlinkCase {
    int32_t titleBlink;
    bool promptShown;
    int32_t after;
  };
  // The paint leaves a count below 48 alone and puts 48 or more back to 0, with the prompt already
  // hidden. Counted up by one from that reset, the painted values run from 1 to 48: 32 with the
  // prompt, then 16 without it.
  const BlinkCase cases[] = {{0, true, 0},   {32, true, 32},  {33, false, 33},
                             {47, false, 47}, {48, false, 0}, {500, false, 0}};
  for (const BlinkCase& c : cases) {
    game.titleBlink = c.titleBlink;
    game.OnPaint(canvas);
    // This point lies inside the prompt, so a hidden prompt shows the title picture behind it.
    EXPECT_EQ(At(114 + 128, 378 + 32), c.promptShown ? "title prompt" : "title") << c.titleBlink;
    EXPECT_EQ(game.titleBlink, c.after) << c.titleBlink;
  }
}

// Keys act at once, but the stage reset waits for the first ready tick. A shot taken on the title
// is therefore given back, while one taken later in the ready scene stays spent and its throw goes
// on into play.
TEST_F(GameTest, SpaceOnlyLeavesTheTitleAndTheStageResetsOnTheFirstReadyTick) {
  game.OnKeyDown(VK_SPACE_KEY);
  EXPECT_EQ(game.scene, SCENE_OPENING);
  Tick(kOpeningTicks);
  ASSERT_EQ(game.scene, SCENE_TITLE);

  game.OnKeyDown(VK_X_KEY);  // taken now, undone by the reset
  game.enemies[4].hp = -3;
  game.OnKeyDown(VK_SPACE_KEY);
  EXPECT_EQ(game.scene, SCENE_READY);
  EXPECT_EQ(game.player.shotStock, 14) << "no reset at the key press";

  Tick(1);
  EXPECT_EQ(game.player.shotStock, 15);
  EXPECT_EQ(game.player.action, ACT_NONE);
  EXPECT_EQ(game.enemies[4].hp, 15);
  EXPECT_EQ(game.readyCount, 1);
  EXPECT_EQ(At(0, 0), "ready");

  game.OnKeyDown(VK_X_KEY);  // after the first ready tick: carried into play
  game.OnKeyDown(VK_SPACE_KEY);
  // One ready tick has run already, so 68 more bring the count to 69, the last value that keeps
  // the scene.
  Tick(kReadyTicks - 2);
  EXPECT_EQ(game.scene, SCENE_READY);
  Tick(1);
  EXPECT_EQ(game.scene, SCENE_PLAY) << "the paint that finds 70 switches";
  EXPECT_EQ(At(0, 0), "ready") << "and still shows the ready picture";
  EXPECT_EQ(game.readyCount, 0);
  EXPECT_EQ(game.player.shotStock, 14);
  EXPECT_EQ(game.player.action, ACT_THROW);

  Tick(1);
  EXPECT_EQ(At(0, 320), "status panel");
  EXPECT_EQ(game.shot.launched, 1) << "the first play tick steps the carried throw";
}

// Several timer calls may pass before a paint, so the switch must accept a count beyond 70. A test
// for exactly 70 would miss 75 and 90 and leave the game stuck in the scene.
TEST_F(GameTest, CountersPastTheirEndWithoutPaintsStillSwitch) {
  TimerOnly(75);
  EXPECT_EQ(game.openingCount, 75);
  game.OnPaint(canvas);
  EXPECT_EQ(game.scene, SCENE_TITLE);
  EXPECT_EQ(game.openingCount, 0);

  game.OnKeyDown(VK_SPACE_KEY);
  TimerOnly(90);
  game.OnPaint(canvas);
  EXPECT_EQ(game.scene, SCENE_PLAY);
  EXPECT_EQ(At(0, 0), "ready");
}

TEST_F(GameTest, KeysSetTheHerosInputsInEveryScene) {
  PLAYER& p = game.player;
  const struct {
    uint32_t key;
    int32_t moveKey;
  } arrows[] = {{VK_LEFT_KEY, DIR_LEFT}, {VK_UP_KEY, DIR_UP}, {VK_RIGHT_KEY, DIR_RIGHT},
                {VK_DOWN_KEY, DIR_DOWN}};
  for (const auto& arrow : arrows) {
    game.OnKeyDown(arrow.key);
    EXPECT_EQ(p.moveKey, arrow.moveKey);
  }

  p.frame = 64;
  p.walkCount = 7;
  p.action = ACT_SWORD;
  // Releasing a key stops the walk and its animation but leaves a started action to finish.
  game.OnKeyUp();
  EXPECT_EQ(p.moveKey, 0);
  EXPECT_EQ(p.frame, 0);
  EXPECT_EQ(p.walkCount, 0);
  EXPECT_EQ(p.action, ACT_SWORD);

  game.OnKeyDown(VK_X_KEY);
  EXPECT_EQ(p.action, ACT_THROW);
  EXPECT_EQ(p.shotStock, 14);
  EXPECT_EQ(p.shotActive, 1);
  game.OnKeyDown(VK_X_KEY);  // a throw in flight: no second shot taken
  EXPECT_EQ(p.shotStock, 14);
  game.OnKeyDown(VK_Z_KEY);
  EXPECT_EQ(p.action, ACT_SWORD);

  // With no stock left the throw action still starts, but no shot becomes active and the stock
  // does not fall below 0.
  p.shotStock = 0;
  p.shotActive = 0;
  game.OnKeyDown(VK_X_KEY);
  EXPECT_EQ(p.action, ACT_THROW);
  EXPECT_EQ(p.shotStock, 0);
  EXPECT_EQ(p.shotActive, 0);

  game.OnKeyDown(VK_C_KEY);
  EXPECT_EQ(p.action, ACT_BOMB);
  EXPECT_EQ(p.bombStock, 4);
  EXPECT_EQ(p.bombActive, 1);
  game.OnKeyDown(VK_C_KEY);
  EXPECT_EQ(p.bombStock, 4);
  p.bombStock = 0;
  p.bombActive = 0;
  game.OnKeyDown(VK_C_KEY);
  EXPECT_EQ(p.bombStock, 0);
  EXPECT_EQ(p.bombActive, 0);

  const int32_t action = p.action;
  for (uint32_t key : {0u, 13u, 65u, 255u, 0x10000u}) game.OnKeyDown(key);
  EXPECT_EQ(p.action, action);
  EXPECT_EQ(game.scene, SCENE_OPENING);
}

// Each spread step moves one enemy by 24 times the step number, counted from 0. The first play
// tick takes steps 0 to 19, one for each enemy, and the next tick's step 20 falls on enemy 0
// again: 64 + 24 * 20 = 544. After that the spread is over. The boxes stay at the start position
// because frozen enemies do not refresh them.
TEST_F(GameTest, TheSpreadTakesTwentyOneStepsAndLeavesBoxesBehind) {
  EnterPlay();
  // Frozen enemies beside an invulnerable hero do not move, so x shows the spread alone.
  game.player.invulnerable = 1;
  for (ENEMY& e : game.enemies) e.frozen = 1;
  Tick(1);
  for (int i = 0; i < kEnemyCount; ++i) {
    EXPECT_EQ(game.enemies[i].x, 64 + 24 * i) << i;
    EXPECT_EQ(game.enemies[i].box, (BOX{68, 68, 91, 91})) << i;
  }
  EXPECT_EQ(game.spreadCount, 20);
  Tick(1);
  EXPECT_EQ(game.enemies[0].x, 64 + 480);
  EXPECT_EQ(game.enemies[1].x, 64 + 24);
  EXPECT_EQ(game.spreadCount, 21);
  Tick(1);
  EXPECT_EQ(game.enemies[0].x, 64 + 480);
  EXPECT_EQ(game.randDivisor, 0);
}

TEST_F(GameTest, EachEnemyWandersWithTheDivisorOfItsTurn) {
  EnterPlay();
  // A fixed clock makes the random draw repeatable, so the directions below can be exact.
  platform.seconds = 1234567;
  Tick(1);
  // The second draws 1150; enemy i divides it by 2 * (i + 1), its turn's divisor.
  const int32_t dirs[kEnemyCount] = {4, 4, 4, 4, 4, 4, 3, 4, 4, 2, 1, 4, 1, 2, 3, 4, 2, 4, 3, 1};
  // The listed direction is the whole quotient's remainder by 4, plus 1. Enemy 0 gets 1150 / 2 =
  // 575, remainder 3, direction 4; enemy 6 gets 1150 / 14 = 82, remainder 2, direction 3. Serving
  // the enemies in another order would change these values.
  for (int i = 0; i < kEnemyCount; ++i) EXPECT_EQ(game.enemies[i].dir, dirs[i]) << "enemy " << i;
  EXPECT_EQ(game.randDivisor, 0);
}

// Defeat is spread over several handler calls: a paint that finds no hit points sets dead, the
// next tick counts the enemy, and only the tick after that sees 0 remaining and clears the stage.
TEST_F(GameTest, ADefeatedEnemyIsDrawnOnceCountedNextTickAndTheStageClearsAfter) {
  EnterPlay();
  for (int i = 1; i < kEnemyCount; ++i) {
    game.enemies[i].dead = 1;
    game.enemies[i].hp = 0;
  }
  // The 19 enemies marked dead are all counted in this one tick, which takes remaining from 20 to
  // 1.
  Tick(1);
  ASSERT_EQ(game.status.remaining, 1);
  game.enemies[0].hp = 0;  // as if tick N had taken its last hit point
  game.OnPaint(canvas);
  EXPECT_EQ(game.enemies[0].dead, 1);
  EXPECT_EQ(game.status.remaining, 1);
  Tick(1);  // N + 1
  EXPECT_EQ(game.status.remaining, 0);
  EXPECT_EQ(game.enemies[0].counted, 1);
  EXPECT_EQ(game.scene, SCENE_PLAY);
  Tick(1);  // N + 2
  EXPECT_EQ(game.scene, SCENE_CLEAR);
  EXPECT_EQ(At(0, 0), "clear");
  game.OnKeyDown(VK_SPACE_KEY);
  Tick(100);
  EXPECT_EQ(game.scene, SCENE_CLEAR);
  EXPECT_EQ(At(320, 240), "clear");
}

// The third death takes lives from 1 to 0 and still leads to a new attempt. Only a death at 0
// lives ends the game, so three lives give four attempts, and the count does not go below 0.
TEST_F(GameTest, DeathsCostLivesUntilTheGameIsOver) {
  EnterPlay();
  for (int32_t livesBefore = 3; livesBefore > 0; --livesBefore) {
    game.player.hp = 0;
    Tick(1);
    EXPECT_EQ(game.scene, SCENE_READY);
    EXPECT_EQ(game.status.lives, livesBefore - 1);
    game.enemies[2].x = 400;
    Tick(kReadyTicks);
    ASSERT_EQ(game.scene, SCENE_PLAY);
    EXPECT_EQ(game.enemies[2].x, 64) << "a new attempt starts the enemies afresh";
    EXPECT_EQ(game.player.hp, 80);
    EXPECT_EQ(game.spreadCount, 0);
  }
  game.player.hp = -4;
  Tick(1);
  EXPECT_EQ(game.scene, SCENE_GAMEOVER);
  EXPECT_EQ(game.status.lives, 0);
  EXPECT_EQ(At(0, 0), "game over");
  Tick(5);
  EXPECT_EQ(game.scene, SCENE_GAMEOVER);
}

// Both endings are due on the same tick here, and the hero's death must win over the clear.
TEST_F(GameTest, ADeathOnTheClearingTickLeadsToReadyNotClear) {
  EnterPlay();
  game.status.remaining = 0;
  game.player.hp = 0;
  Tick(1);
  EXPECT_EQ(game.scene, SCENE_READY);
}

TEST_F(GameTest, OnlyTheFirstPlayFrameRereadsTheStage) {
  {
    // The inner block closes the stream, so the new text is in the file before the game reads it.
    std::ofstream rewrite(stagePath);
    rewrite << testing::StageText({{5, 5, 1}});
  }
  EnterPlay();
  Tick(1);
  EXPECT_EQ(game.mapLoaded, 1);
  EXPECT_EQ(game.map.cells[5 * 20 + 5], 1);
  {
    std::ofstream rewrite(stagePath);
    rewrite << testing::StageText({{5, 5, 0}});
  }
  game.player.hp = 0;
  // One tick for the death, 70 for the ready scene and one play tick, which would be the one to
  // read the file again.
  Tick(1 + kReadyTicks + 1);
  EXPECT_EQ(game.scene, SCENE_PLAY);
  EXPECT_EQ(game.map.cells[5 * 20 + 5], 1) << "later attempts do not read the file";
}

TEST_F(GameTest, AStageFileGoneByTheFirstPlayFrameIsReported) {
  std::remove(stagePath.c_str());
  EnterPlay();
  EXPECT_FALSE(game.TakeStageFailure());
  Tick(1);
  EXPECT_TRUE(game.TakeStageFailure());
}

// Each key replaces the action, but the shot and the bomb stay active on their own, so pressing
// the sword last puts all three in one frame.
TEST_F(GameTest, PlayFrameDrawsItsLayersInOrder) {
  EnterPlay();
  Tick(1);
  game.OnKeyDown(VK_X_KEY);
  game.OnKeyDown(VK_C_KEY);
  game.OnKeyDown(VK_Z_KEY);
  game.enemies[3].dead = 1;
  game.enemies[3].hp = 0;
  game.enemies[7].counted = 1;
  // The timer runs alone so that the logged paint is the first after the keys.
  game.OnTimer();

  DrawLog log;
  game.OnPaint(log);
  std::vector<std::string> layers;
  for (const DrawCall& call : log.calls) {
    std::string layer;
    // The order of these tests matters: the shot's condition is a narrower form of the bomb's, the
    // sword takes what is left from 192 up, and the hero takes the rest.
    if (call.kind == DrawCall::Kind::kSelect) {
      layer = "select " + std::to_string(static_cast<int>(call.sheet));
    } else if (call.sheet == Sheet::kScreen) {
      layer = "panel";
    } else if (call.sheet == Sheet::kEnemy) {
      layer = "enemy";
    } else if (call.kind == DrawCall::Kind::kOpaque) {
      layer = "tiles";
    } else if (call.args[2] == 16 && call.args[6] == 192 && call.args[7] >= 256) {
      layer = "shot";
    } else if (call.args[2] == 16 && call.args[6] == 192) {
      layer = "bomb";
    } else if (call.args[6] >= 192) {
      layer = "sword";
    } else {
      layer = "hero";
    }
    if (layers.empty() || layers.back() != layer) layers.push_back(layer);
  }
  const std::vector<std::string> expected = {"select 0", "panel", "select 1", "tiles", "shot",
                                             "bomb",     "sword", "hero",     "select 2", "enemy"};
  EXPECT_EQ(layers, expected);
  // One masked draw each for shot, bomb, sword and hero, then 18 enemies, since enemies 3 and 7
  // are left out.
  EXPECT_EQ(log.Of(DrawCall::Kind::kMasked).size(), 1u + 1u + 1u + 1u + 18u);
}

TEST_F(GameTest, ThePaintZeroesTheSwordOutsideAnAction) {
  EnterPlay();
  game.sword.count = 7;
  game.sword.frame = 32;
  game.OnPaint(canvas);
  EXPECT_EQ(game.sword.count, 0);
  EXPECT_EQ(game.sword.frame, 0);
}

// The animation count moves with each paint, not with the timer, so a repaint without a tick also
// changes the game state.
TEST_F(GameTest, ExtraPaintsAdvancePerPaintAnimations) {
  EnterPlay();
  Tick(1);
  const int32_t before = game.enemies[0].animCount;
  game.OnPaint(canvas);
  game.OnPaint(canvas);
  EXPECT_EQ(game.enemies[0].animCount, before + 2);
}

}  // namespace
}  // namespace velmora
