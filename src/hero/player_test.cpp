/*
 * Checks the hero's movement, timers and animation, first on a bare PLAYER and then inside a
 * running game. Step runs against small hand-made maps and is judged by the fields it leaves. Draw
 * paints into a DrawLog, whose recorded arguments show which picture was chosen. The in-game tests
 * tick the whole game, because whether the hero steps before a paint decides when blinking and
 * death show.
 */
#include "hero/player.h"

#include <gtest/gtest.h>

#include "map/map.h"
#include "testing/game_fixture.h"
#include "testing/test_support.h"

namespace velmora {
namespace {

using testing::DrawCall;
using testing::DrawLog;
using testing::Masked;

// The hero where a new stage puts it.
PLAYER ResetHero() { return testing::HeroAt(320, 160); }

TEST(PlayerTest, ResetThenAStepWithNoKey) {
  PLAYER p = ResetHero();
  // A box that Step could not produce, so an unwanted write by Reset would show.
  p.box = {1, 2, 3, 4};
  p.Reset();
  EXPECT_EQ(p.box, (BOX{1, 2, 3, 4})) << "Reset leaves the box alone";
  p.Step(testing::OpenStage());
  EXPECT_EQ(p.x, 320);
  EXPECT_EQ(p.y, 160);
  EXPECT_EQ(p.facing, DIR_DOWN);
  EXPECT_EQ(p.box, (BOX{328, 164, 343, 185}));
}

TEST(PlayerTest, MovesByItsSpeedWhenBothProbesAreOpen) {
  const MAP map = testing::OpenStage();
  struct MoveCase {
    int32_t moveKey, dx, dy;
  };
  for (const MoveCase& c : {MoveCase{DIR_UP, 0, -4}, MoveCase{DIR_LEFT, -4, 0},
                            MoveCase{DIR_RIGHT, 4, 0}, MoveCase{DIR_DOWN, 0, 4}}) {
    PLAYER p = ResetHero();
    p.moveKey = c.moveKey;
    p.Step(map);
    p.Step(map);
    EXPECT_EQ(p.x, 320 + 2 * c.dx) << c.moveKey;
    EXPECT_EQ(p.y, 160 + 2 * c.dy) << c.moveKey;
    EXPECT_EQ(p.facing, c.moveKey);
    EXPECT_EQ(p.box, (BOX{p.x + 8, p.y + 4, p.x + 23, p.y + 25}));
  }
}

// At x 320 the right probes read x 352, which is col 11, and the left ones x 319, col 9. Both fall
// in row 5. Step sets facing before it probes, so a blocked hero still turns.
TEST(PlayerTest, BlockingCellsStopTheHeroFlushAndTurnItAllTheSame) {
  // A wall cell right of the start (col 11, row 5) and one left of it (col 9).
  const MAP map = testing::OpenStage({{11, 5, 1}, {9, 5, 2}});
  PLAYER p = ResetHero();
  p.moveKey = DIR_RIGHT;
  for (int i = 0; i < 5; ++i) p.Step(map);
  EXPECT_EQ(p.x, 320) << "x + 32 is already in the wall";
  EXPECT_EQ(p.facing, DIR_RIGHT);
  p.moveKey = DIR_LEFT;
  p.Step(map);
  EXPECT_EQ(p.x, 320) << "a 2 blocks like a wall";
  EXPECT_EQ(p.facing, DIR_LEFT);
  EXPECT_EQ(p.box, (BOX{328, 164, 343, 185}));
}

TEST(PlayerTest, TheNarrowDownwardProbesSlipPastACornerThatUpwardOnesDoNot) {
  // A one-cell gap at col 10 between walls at cols 9 and 11, in row 6 (below)
  // and row 4 (above).
  const MAP map = testing::OpenStage({{9, 6, 1}, {11, 6, 1}, {9, 4, 1}, {11, 4, 1}});
  struct GapCase {
    int32_t x, moveKey;
    bool moves;
  };
  // Col 10 spans x 320..351. Going down, the probes sit at x + 6 and x + 28: from 316 they read
  // 322 and 344, both in the gap, but from 312 the first reads 318 and from 324 the second reads
  // 352, both wall. Going up they sit at x + 1 and x + 31, so 316 already fails at 317.
  const GapCase cases[] = {
      {320, DIR_DOWN, true}, {316, DIR_DOWN, true}, {312, DIR_DOWN, false},
      {324, DIR_DOWN, false}, {320, DIR_UP, true},  {316, DIR_UP, false},
  };
  for (const GapCase& c : cases) {
    PLAYER p = ResetHero();
    p.x = c.x;
    p.moveKey = c.moveKey;
    p.Step(map);
    EXPECT_EQ(p.y != 160, c.moves) << "x " << c.x << " key " << c.moveKey;
  }
}

TEST(PlayerTest, InvulnerabilityLastsSixtyStepsAndDeathWaitsForAStep) {
  const MAP map = testing::OpenStage();
  PLAYER p = ResetHero();
  p.invulnerable = 1;
  // The count reaches 60 on the 60th step, and that same step clears both fields, so 59 is the
  // highest value seen from outside.
  for (int i = 0; i < 59; ++i) p.Step(map);
  EXPECT_EQ(p.invulnerable, 1);
  EXPECT_EQ(p.invulnCount, 59);
  p.Step(map);
  EXPECT_EQ(p.invulnerable, 0);
  EXPECT_EQ(p.invulnCount, 0);

  p.hp = 0;
  EXPECT_EQ(p.dead, 0);
  p.Step(map);
  EXPECT_EQ(p.dead, 1);
  p.hp = 50;
  p.Step(map);
  EXPECT_EQ(p.dead, 1) << "only Reset clears it";
}

// The frame drawn on each of `paints` paints.
std::vector<int32_t> FramesDrawn(PLAYER& p, int paints, std::vector<int32_t>* rows = nullptr) {
  DrawLog log;
  std::vector<int32_t> frames;
  for (int i = 0; i < paints; ++i) {
    log.clear();
    p.Draw(log);
    // Arguments 6 and 7 are the picture's column and row on the sheet. A paint that draws nothing
    // is recorded as -1, so the lists keep one entry per paint.
    frames.push_back(log.calls.empty() ? -1 : log.calls[0].args[6]);
    if (rows != nullptr) rows->push_back(log.calls.empty() ? -1 : log.calls[0].args[7]);
  }
  return frames;
}

TEST(PlayerTest, WalkingCyclesTwelvePaints) {
  PLAYER p = ResetHero();
  p.moveKey = DIR_LEFT;
  // Paints 1 and 2 give walkCount / 3 == 0, which leaves frame alone. Starting from 32 makes that
  // visible; in the second cycle the same two paints carry over 64.
  p.frame = 32;
  const std::vector<int32_t> expected = {32, 32, 0,  0,  0,  32, 32, 32, 0,  0, 0, 64,
                                         64, 64, 0,  0,  0,  32, 32, 32, 0,  0, 0, 64, 64, 64};
  EXPECT_EQ(FramesDrawn(p, 26), expected);
  p.moveKey = 0;
  const int32_t still = p.frame;
  EXPECT_EQ(FramesDrawn(p, 3), std::vector<int32_t>(3, still));
}

TEST(PlayerTest, ActionsPlayTwelvePaintsInTheirOwnRowThenEnd) {
  struct ActionCase {
    int32_t action, facing, row;
  };
  const ActionCase cases[] = {{ACT_SWORD, DIR_DOWN, 128}, {ACT_SWORD, DIR_RIGHT, 224},
                              {ACT_THROW, DIR_LEFT, 288}, {ACT_THROW, DIR_UP, 320},
                              {ACT_BOMB, DIR_UP, 64},     {ACT_NONE, DIR_RIGHT, 96}};
  for (const ActionCase& c : cases) {
    PLAYER p = ResetHero();
    p.action = c.action;
    p.facing = c.facing;
    std::vector<int32_t> rows;
    const std::vector<int32_t> frames = FramesDrawn(p, 12, &rows);
    EXPECT_EQ(rows[0], c.row) << c.action << "/" << c.facing;
    // Without a move key nothing animates here, so only the row is of interest.
    if (c.action == ACT_NONE) continue;
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 0, 0, 0, 0, 32, 32, 32, 64, 64, 64, 0}));
    EXPECT_EQ(p.action, ACT_NONE);
    EXPECT_EQ(p.actionCount, 0);
    const int32_t walkingRow[5] = {-1, 64, 32, 96, 0};
    // Draw ends the action before it looks up the pose, so paint 12 is drawn with ACT_NONE.
    EXPECT_EQ(rows[11], walkingRow[c.facing]) << "the last paint already shows the walking row";
  }
}

TEST(PlayerTest, DrawUsesMaskBesideThePictureAndSkipsBadCodes) {
  PLAYER p = ResetHero();
  p.frame = 64;
  DrawLog log;
  p.Draw(log);
  EXPECT_EQ(log.calls.at(0), Masked(Sheet::kScreen, {320, 160, 32, 32, 160, 0, 64, 0}));
  // Facing 0 and 5 lie just outside 1..4, and action 7 lies beyond the pose table; Draw must
  // return before indexing with them.
  for (auto [action, facing] : {std::pair{ACT_NONE, 0}, std::pair{ACT_NONE, 5}, std::pair{7, 1}}) {
    log.clear();
    p.action = action;
    p.facing = facing;
    p.Draw(log);
    EXPECT_TRUE(log.calls.empty()) << action << "/" << facing;
  }
}

// Timing through the game's own handlers: blinking, and actions that hold the hero still.
class HeroInPlayTest : public testing::GameTest {};

TEST_F(HeroInPlayTest, BlinksWhileInvulnerable) {
  EnterEmptyPlay();
  game.player.invulnerable = 1;  // as if touched in this tick
  std::string shown;
  for (int i = 0; i < 64; ++i) {
    Tick(1);
    // Samples the middle of the hero's 32-pixel square; rfind with position 0 tests for a label
    // that begins with "hero".
    shown += At(game.player.x + 16, game.player.y + 16).rfind("hero", 0) == 0 ? 'H' : '.';
  }
  // Drawn when invulnCount is a multiple of 4, every paint once it reaches 60.
  std::string expected;
  // The count equals the tick number up to 59. On tick 60 it drops to 0, a multiple of 4, so the
  // hero stays visible from there on.
  for (int count = 1; count <= 64; ++count) {
    expected += (count >= 60 || count % 4 == 0) ? 'H' : '.';
  }
  EXPECT_EQ(shown, expected);
}

TEST_F(HeroInPlayTest, AnActionHoldsTheHeroAndDelaysDeath) {
  EnterEmptyPlay();
  game.OnKeyDown(VK_UP_KEY);
  game.OnKeyDown(VK_Z_KEY);
  game.player.hp = 0;
  // Neither the held key nor the zero hp takes effect, since both are handled in the hero's Step.
  // walkCount stays 0 because Draw takes its action branch.
  for (int i = 0; i < 11; ++i) {
    Tick(1);
    EXPECT_EQ(game.player.y, 160);
    EXPECT_EQ(game.player.walkCount, 0);
    EXPECT_EQ(game.player.dead, 0);
  }
  Tick(1);  // the paint of this tick ends the action
  EXPECT_EQ(game.player.action, ACT_NONE);
  EXPECT_EQ(game.player.dead, 0);
  Tick(1);
  EXPECT_EQ(game.scene, SCENE_READY) << "the first step after the action raised dead";
}

}  // namespace
}  // namespace velmora
