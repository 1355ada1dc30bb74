// The sword, the thrown shot and the bomb.
#include <gtest/gtest.h>

#include "hero/bomb.h"
#include "hero/player.h"
#include "hero/shot.h"
#include "hero/sword.h"
#include "map/map.h"
#include "testing/game_fixture.h"
#include "testing/test_support.h"

namespace velmora {
namespace {

using testing::DrawLog;
using testing::HeroAt;
using testing::Masked;

// Expected boxes are the phase offsets added to the sword's square. Facing down, the square is at
// (320, 192), so {14, 20, 20, 32} becomes {334, 212, 340, 224}.
TEST(SwordTest, PositionAndBothHittingBoxesForEveryFacing) {
  struct SwordCase {
    int32_t facing, sx, sy;
    BOX phase2, phase3;
  };
  const SwordCase cases[] = {
      {DIR_DOWN, 320, 192, {334, 212, 340, 224}, {333, 195, 339, 209}},
      {DIR_UP, 320, 128, {333, 129, 339, 149}, {334, 144, 340, 159}},
      {DIR_LEFT, 288, 160, {304, 173, 320, 177}, {290, 173, 301, 177}},
      {DIR_RIGHT, 352, 160, {353, 173, 369, 177}, {372, 173, 383, 177}},
  };
  const BOX untouched{7, 7, 7, 7};
  for (const SwordCase& c : cases) {
    const PLAYER hero = HeroAt(320, 160, c.facing);
    SWORD sword;
    sword.box = untouched;
    // These counts give phases 0, 1 and 4, none of which hits. They must run before the hitting
    // counts, because Place keeps the last box and the marker value would be gone.
    for (int32_t count : {0, 5, 12}) {
      sword.count = count;
      sword.Place(hero);
      EXPECT_EQ(sword.box, untouched) << "facing " << c.facing << " count " << count;
    }
    EXPECT_EQ(sword.x, c.sx);
    EXPECT_EQ(sword.y, c.sy);
    // First and last count of phase 2, as count / 3 rounds down; 9 and 11 do the same for phase 3.
    for (int32_t count : {6, 8}) {
      sword.count = count;
      sword.Place(hero);
      EXPECT_EQ(sword.box, c.phase2) << "facing " << c.facing << " count " << count;
    }
    for (int32_t count : {9, 11}) {
      sword.count = count;
      sword.Place(hero);
      EXPECT_EQ(sword.box, c.phase3) << "facing " << c.facing << " count " << count;
    }
  }
  SWORD sword;
  // A count in phase 2 would write a box for a valid facing, so the empty box proves that Place
  // returned early.
  sword.count = 7;
  sword.Place(HeroAt(320, 160, 0));
  EXPECT_EQ(sword.x, 0) << "a facing outside 1..4 moves nothing";
  EXPECT_EQ(sword.box, (BOX{}));
}

TEST(SwordTest, AStrikeRunsTwelvePaintsAndDrawsTheSlashInTheFacingRow) {
  PLAYER hero = HeroAt(320, 160, DIR_LEFT);
  hero.action = ACT_SWORD;
  SWORD sword;
  // Draw does not work out a position itself; it uses the one Place stored, here (288, 160).
  sword.Place(hero);
  DrawLog log;
  std::vector<int32_t> counts, frames;
  for (int paint = 1; paint <= 12; ++paint) {
    log.clear();
    sword.Draw(hero, log);
    counts.push_back(sword.count);
    ASSERT_EQ(log.calls.size(), 1u);
    // The slash pictures start at column 192, so subtracting it leaves the frame offset.
    frames.push_back(log.calls[0].args[6] - 192);
    EXPECT_EQ(log.calls[0], Masked(Sheet::kScreen, {288, 160, 32, 32, sword.frame + 288, 160,
                                                     sword.frame + 192, 160}));
  }
  EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}));
  EXPECT_EQ(frames, (std::vector<int32_t>{0, 0, 0, 0, 0, 32, 32, 32, 64, 64, 64, 0}));

  hero.action = ACT_THROW;
  sword.count = 4;
  log.clear();
  sword.Draw(hero, log);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(sword.count, 4) << "another action neither advances nor draws the strike";
}

class WeaponsInPlayTest : public testing::GameTest {
 protected:
  // Cells are column, row, value. They close the hero's row 5 on both sides and put a 2 above its
  // starting column, giving walks and shots something to run into.
  WeaponsInPlayTest() : GameTest({{2, 5, 1}, {15, 5, 1}, {10, 1, 2}}) {}
};

TEST_F(WeaponsInPlayTest, TheSlashIsDrawnWhileTheHeroBlinks) {
  EnterEmptyPlay();
  game.player.invulnerable = 1;
  // The swing keeps the hero from stepping, so the count stays at 1 and the hero is hidden on each
  // of these paints. SWORD::Draw does not look at it. After six paints the strike is at count 6,
  // its second frame.
  game.player.invulnCount = 1;
  game.OnKeyDown(VK_Z_KEY);
  Tick(6);
  EXPECT_EQ(At(320 + 16, 192 + 16), "slash down 1");
  EXPECT_EQ(At(320 + 16, 160 + 16), "floor") << "the hero itself is hidden";
}

TEST(ShotTest, LaunchesBesideTheHeroInItsFacing) {
  const MAP map = testing::OpenStage();
  struct LaunchCase {
    int32_t facing, x, y;
  };
  // The first Step both places the shot and moves it 8 pixels. Facing up it starts at 160 - 16 =
  // 144 and ends the tick at 136.
  const LaunchCase cases[] = {{DIR_UP, 328, 144 - 8},
                              {DIR_LEFT, 304 - 8, 168},
                              {DIR_RIGHT, 352 + 8, 168},
                              {DIR_DOWN, 328, 192 + 8}};
  for (const LaunchCase& c : cases) {
    PLAYER hero = HeroAt(320, 160, c.facing);
    hero.shotActive = 1;
    SHOT shot;
    shot.Step(hero, map);
    EXPECT_EQ(shot.dir, c.facing);
    EXPECT_EQ(shot.launched, 1);
    EXPECT_EQ(shot.x, c.x) << c.facing;
    EXPECT_EQ(shot.y, c.y) << c.facing;
    EXPECT_EQ(shot.box, (BOX{c.x, c.y, c.x + 16, c.y + 16}));
    // Direction and position are taken from the hero only until launched is set, so turning and
    // moving it now must change nothing.
    hero.facing = DIR_UP;
    hero.x = 100;
    shot.Step(hero, map);
    EXPECT_EQ(shot.dir, c.facing) << "the shot no longer follows the hero";
  }
}

// Positions of a shot flying from `x` in `dir` along row 5, tick by tick,
// until the tick that ends it.
std::vector<int32_t> Flight(const MAP& map, int32_t x, int32_t dir) {
  PLAYER hero = HeroAt(320, 160, dir);
  hero.shotActive = 1;
  SHOT shot;
  // Marking it launched skips the placement beside the hero, so the flight starts from the given
  // x.
  shot.launched = 1;
  shot.dir = dir;
  shot.x = x;
  shot.y = 168;
  std::vector<int32_t> xs;
  for (int i = 0; i < 20 && hero.shotActive == 1; ++i) {
    shot.Step(hero, map);
    // The ending tick is recorded too. It does not move the shot, which is why each expected list
    // repeats its last position.
    xs.push_back(shot.x);
    EXPECT_EQ(shot.box, (BOX{shot.x, 168, shot.x + 16, 184}));
  }
  return xs;
}

TEST(ShotTest, TestsItsCellBeforeMovingSoItEndsInsideTheWall) {
  // Walls: col 8 (x 256..287) for the right-flying shot, col 7 (224..255) for the left.
  const MAP right = testing::OpenStage({{8, 5, 1}});
  EXPECT_EQ(Flight(right, 248, DIR_RIGHT), (std::vector<int32_t>{256, 256}));
  const MAP left = testing::OpenStage({{7, 5, 1}});
  // At 256 the shot is still in col 8, which is open, so it moves on to 248. That is col 7, the
  // wall, and the next tick ends it there.
  EXPECT_EQ(Flight(left, 288, DIR_LEFT), (std::vector<int32_t>{280, 272, 264, 256, 248, 248}));
  const MAP two = testing::OpenStage({{8, 5, 2}});
  EXPECT_EQ(Flight(two, 248, DIR_RIGHT), (std::vector<int32_t>{256, 256})) << "2 stops it too";
  // With floor to the border, the edge of the grid ends it: x = 640 reads as blocked.
  const MAP open = testing::OpenStage({{19, 5, 0}});
  EXPECT_EQ(Flight(open, 600, DIR_RIGHT), (std::vector<int32_t>{608, 616, 624, 632, 640, 640}));
}

TEST(ShotTest, SpinsThroughEightFramesInTwentyFourPaints) {
  SHOT shot;
  shot.x = 50;
  shot.y = 60;
  DrawLog log;
  std::vector<int32_t> frames;
  for (int paint = 0; paint < 26; ++paint) {
    log.clear();
    shot.Draw(log);
    // The spin frames run down the sheet from row 256, so the row argument is read here, not the
    // column.
    frames.push_back(log.calls.at(0).args[7] - 256);
  }
  // Paints 1 and 2 keep the starting frame. Paint 24 sets 112 and restarts the count, so paints 25
  // and 26 still show 112.
  const std::vector<int32_t> expected = {0,  0,  0,  0,  0,  16, 16, 16, 32, 32, 32, 48,  48,
                                         48, 64, 64, 64, 80, 80, 80, 96, 96, 96, 112, 112, 112};
  EXPECT_EQ(frames, expected);
  EXPECT_EQ(log.calls[0], Masked(Sheet::kScreen, {50, 60, 16, 16, 208, 368, 192, 368}));
}

TEST_F(WeaponsInPlayTest, AThrowAtAWallEndsOnItsFirstStepAndTheNextStartsAfresh) {
  EnterEmptyPlay();
  game.OnKeyDown(VK_LEFT_KEY);
  // From x 320 to 96 takes 56 ticks at 4 pixels each; the remaining four press against the wall.
  Tick(60);  // walks to the wall at col 2 and rests flush at x 96
  game.OnKeyUp();
  ASSERT_EQ(game.player.x, 96);
  game.OnKeyDown(VK_X_KEY);
  EXPECT_EQ(game.player.shotStock, 14);
  Tick(1);
  EXPECT_EQ(game.player.shotActive, 0);
  EXPECT_EQ(game.shot.x, 80) << "launched into the wall cell and ended there";
  // Lets the throw's animation finish and gives the game ticks with shotActive 0, in which the
  // record is cleared for the next throw.
  Tick(12);
  game.OnKeyDown(VK_RIGHT_KEY);
  Tick(1);
  game.OnKeyUp();
  game.OnKeyDown(VK_X_KEY);
  Tick(1);
  EXPECT_EQ(game.shot.dir, DIR_RIGHT);
  // 32 for the launch offset and 8 for the first move, measured from the hero because the turn to
  // the right may have moved it as well.
  EXPECT_EQ(game.shot.x, game.player.x + 32 + 8);
  EXPECT_EQ(game.shot.frame, 0);
}

TEST_F(WeaponsInPlayTest, AThrowStartedBeforeTheClearingTickTakesTheOldRecordOver) {
  EnterEmptyPlay();
  game.OnKeyDown(VK_UP_KEY);
  Tick(1);
  game.OnKeyUp();
  game.OnKeyDown(VK_X_KEY);
  // It flies up into the 2 at (col 10, row 1) and ends there.
  for (int i = 0; i < 30 && game.player.shotActive == 1; ++i) Tick(1);
  ASSERT_EQ(game.player.shotActive, 0);
  ASSERT_EQ(game.shot.launched, 1) << "no tick has cleared the record yet";
  const int32_t endedAt = game.shot.y;
  // Ends the throw by hand. Ticking it out would also clear the shot record, which this test needs
  // uncleared.
  game.player.action = ACT_NONE;
  game.OnKeyDown(VK_X_KEY);  // before any tick has cleared the record
  game.OnTimer();
  // With launched still 1, Step skips the placement and tests the old, blocked cell. The throw has
  // cost a shot all the same.
  EXPECT_EQ(game.player.shotActive, 0) << "tested where the old shot stood: ended at once";
  EXPECT_EQ(game.shot.y, endedAt);
  EXPECT_EQ(game.player.shotStock, 13);
}

TEST(BombTest, DropsAtTheHerosCentreBurnsEightyTicksAndExplodesSixteen) {
  PLAYER hero = HeroAt(320, 160, DIR_DOWN);
  hero.bombActive = 1;
  BOMB bomb;
  bomb.Step(hero);
  EXPECT_EQ(bomb.x, 328);
  EXPECT_EQ(bomb.y, 168);
  EXPECT_EQ(bomb.fuse, 1);
  // From the bomb at (328, 168): 31 pixels up and left, 47 down and right.
  EXPECT_EQ(bomb.blast, (BOX{297, 137, 375, 215}));
  hero.x = 100;
  for (int tick = 2; tick <= 79; ++tick) bomb.Step(hero);
  EXPECT_EQ(bomb.x, 328) << "the bomb stays where it was dropped";
  EXPECT_EQ(bomb.exploded, 0);
  bomb.Step(hero);
  EXPECT_EQ(bomb.exploded, 1);
  // The fuse reaches 96 only on the Step after this loop, and that one releases bombActive.
  for (int tick = 81; tick <= 95; ++tick) bomb.Step(hero);
  EXPECT_EQ(hero.bombActive, 1);
  bomb.Step(hero);
  EXPECT_EQ(hero.bombActive, 0);
  EXPECT_EQ(bomb.fuse, 0);
  EXPECT_EQ(bomb.exploded, 1) << "until the next clear";
  bomb.Clear();
  EXPECT_EQ(bomb.placed, 0);
  EXPECT_EQ(bomb.exploded, 0);
  EXPECT_EQ(bomb.x, 328);
}

TEST(BombTest, TheFlashFollowsTheFuseAndTheExplosionIsCentred) {
  BOMB bomb;
  bomb.x = 328;
  bomb.y = 168;
  DrawLog log;
  struct FuseCase {
    int32_t fuse;
    size_t draws;
  };
  // The cases sit on both sides of each limit: 39 and 40 are plain, 41 and 45 have remainder 1, 59
  // has remainder 3, and from 60 on the odd values flash.
  for (const FuseCase& c : {FuseCase{0, 1}, FuseCase{39, 1}, FuseCase{40, 1}, FuseCase{41, 2},
                            FuseCase{44, 1}, FuseCase{45, 2}, FuseCase{59, 1}, FuseCase{60, 1},
                            FuseCase{61, 2}, FuseCase{79, 2}}) {
    bomb.fuse = c.fuse;
    log.clear();
    bomb.Draw(log);
    ASSERT_EQ(log.calls.size(), c.draws) << "fuse " << c.fuse;
    EXPECT_EQ(log.calls[0], Masked(Sheet::kScreen, {328, 168, 16, 16, 208, 64, 192, 64}));
    if (c.draws == 2) {
      EXPECT_EQ(log.calls[1], Masked(Sheet::kScreen, {328, 168, 16, 16, 208, 80, 192, 80}));
    }
  }
  bomb.exploded = 1;
  log.clear();
  bomb.Draw(log);
  // The 96-pixel picture starts at 328 - 40 = 288, so its middle, 336, is also the middle of the
  // 16-pixel bomb. Neither bomb nor flash is drawn with it.
  EXPECT_EQ(log.calls, (std::vector<testing::DrawCall>{
                           Masked(Sheet::kScreen, {288, 128, 96, 96, 96, 384, 0, 384})}));
}

TEST_F(WeaponsInPlayTest, TheExplosionShowsFromTick80To95AndCIsIgnoredMeanwhile) {
  EnterEmptyPlay();
  game.OnKeyDown(VK_C_KEY);
  for (int tick = 1; tick <= 97; ++tick) {
    Tick(1);
    if (tick == 50) game.OnKeyDown(VK_C_KEY);
    // This point is 28 pixels left of and above the bomb's corner, outside the bomb's own picture
    // but inside the explosion's.
    const std::string centre = At(game.bomb.x + 8 - 40 + 4, game.bomb.y + 8 - 40 + 4);
    const bool exploding = centre == "explosion";
    EXPECT_EQ(exploding, tick >= 80 && tick <= 95) << "tick " << tick;
  }
  // One bomb spent out of five: the second key press, at tick 50, cost nothing.
  EXPECT_EQ(game.player.bombStock, 4);
  EXPECT_EQ(game.bomb.placed, 0);
}

TEST_F(WeaponsInPlayTest, ABombStartedRightAfterAnotherEndsExplodesInItsPlace) {
  EnterEmptyPlay();
  game.OnKeyDown(VK_C_KEY);
  // Tick 96 sets the fuse back to 0 and releases bombActive, but placed and exploded stay set
  // until a tick runs Clear.
  Tick(96);
  ASSERT_EQ(game.player.bombActive, 0);
  game.OnKeyDown(VK_RIGHT_KEY);  // walking off does not matter: the record is taken over
  game.OnKeyDown(VK_C_KEY);
  game.OnTimer();
  // Step finds placed still 1 and keeps the old position, and exploded is left over from the first
  // bomb.
  EXPECT_EQ(game.bomb.exploded, 1);
  EXPECT_EQ(game.bomb.x, 328);
  EXPECT_EQ(game.bomb.fuse, 1);
}

}  // namespace
}  // namespace velmora
