// The enemy class and its movement.
#include "enemy/enemy.h"

#include <gtest/gtest.h>

#include "enemy/random.h"
#include "hero/player.h"
#include "map/map.h"
#include "testing/test_support.h"

namespace velmora {
namespace {

using testing::DrawLog;
using testing::Masked;

void ExpectFresh(const ENEMY& e) {
  EXPECT_EQ(e.hp, 15);
  EXPECT_EQ(e.power, 4);
  EXPECT_EQ(e.x, 64);
  EXPECT_EQ(e.y, 64);
  EXPECT_EQ(e.box, (BOX{68, 68, 91, 91}));
  EXPECT_EQ(e.dir, EDIR_DOWN);
  EXPECT_EQ(e.speed, 2);
  EXPECT_EQ(e.frame, 0);
  EXPECT_EQ(e.animCount, 0);
  // The flags are unsigned bytes added as ints, so the sum is zero only when each of them is.
  EXPECT_EQ(e.chasing + e.dead + e.counted + e.frozen, 0);
}

// The first check covers the member initialisers and the second the assignments in Reset; the two
// lists are written separately and must agree.
TEST(EnemyTest, ConstructionAndResetGiveTheStartValues) {
  ENEMY e;
  ExpectFresh(e);
  e.hp = -5;
  e.x = 300;
  e.box = {1, 1, 1, 1};
  e.dir = EDIR_UP;
  e.frame = 32;
  e.animCount = 9;
  e.chasing = e.dead = e.counted = e.frozen = 1;
  e.Reset();
  ExpectFresh(e);
}

// animCount / 10 picks the picture. Paints 1 to 19 show frame 0, paint 20 switches to 32 and
// zeroes the count, and 32 then stays until the count reaches 10 again at paint 30.
TEST(EnemyTest, DrawAnimatesOverTwentyPaintsInItsDirectionRow) {
  ENEMY e;
  DrawLog log;
  std::vector<int32_t> frames;
  for (int call = 1; call <= 30; ++call) {
    log.clear();
    e.Draw(log);
    // Argument 6 carries the animation frame alone; argument 4 carries it with 64 added, as the
    // rows below show.
    frames.push_back(log.calls.at(0).args[6]);
    if (call == 20) {
      EXPECT_EQ(e.animCount, 0);
    }
  }
  // Paint n is stored at index n - 1, so the two ranges are paints 1 to 19 and 20 to 29.
  EXPECT_EQ(std::vector<int32_t>(frames.begin(), frames.begin() + 19), std::vector<int32_t>(19, 0));
  EXPECT_EQ(std::vector<int32_t>(frames.begin() + 19, frames.begin() + 29),
            std::vector<int32_t>(10, 32));
  EXPECT_EQ(frames[29], 0);
  EXPECT_EQ(e.animCount, 10);

  struct RowCase {
    int32_t dir, frame;
    std::vector<int32_t> args;
  };
  const RowCase rows[] = {{EDIR_DOWN, 0, {64, 64, 32, 32, 64, 0, 0, 0}},
                          {EDIR_LEFT, 32, {64, 64, 32, 32, 96, 64, 32, 64}},
                          {EDIR_RIGHT, 0, {64, 64, 32, 32, 64, 32, 0, 32}},
                          {EDIR_UP, 32, {64, 64, 32, 32, 96, 96, 32, 96}}};
  for (const RowCase& c : rows) {
    ENEMY shown;
    shown.dir = c.dir;
    shown.frame = c.frame;
    log.clear();
    // The first paint takes animCount to 1, and 1 / 10 = 0 leaves the frame as set above.
    shown.Draw(log);
    EXPECT_EQ(log.calls.at(0), Masked(Sheet::kScreen, c.args)) << "dir " << c.dir;
  }
}

TEST(EnemyTest, DrawMarksASpentEnemyDeadAfterDrawingIt) {
  for (auto [hp, dead] : {std::pair{0, 1}, std::pair{-5, 1}, std::pair{1, 0}}) {
    ENEMY e;
    e.hp = hp;
    DrawLog log;
    e.Draw(log);
    EXPECT_EQ(log.calls.size(), 1u) << hp;
    EXPECT_EQ(e.dead, dead) << hp;
  }
  // Direction 9 is outside 1 to 4, so no sprite is drawn, yet the death check still runs because
  // it stands outside the direction test.
  ENEMY lost;
  lost.dir = 9;
  lost.hp = 0;
  DrawLog log;
  lost.Draw(log);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(lost.dead, 1);
}

TEST(RandomTest, TheFirstDrawDependsOnTheSecondAlone) {
  // Worked out by hand from s * 214013 + 2531011 mod 2^32, bits 16 to 30.
  struct Draw {
    int64_t second;
    int32_t r;
  };
  // Second 0 leaves the state 2531011, and 2531011 / 65536 gives 38; second 1 leaves 2745024,
  // which gives 41.
  const Draw draws[] = {
      {0, 38},      {1, 41},          {17, 94},
      {1234567, 1150}, {1700000000, 28462}, {2147483653LL, 54},
      {4294967296LL + 1, 41},  // the seed is taken modulo 2^32
      {9223372036854775807LL, 35},
  };
  for (const Draw& d : draws) EXPECT_EQ(FirstDrawAfterSeeding(d.second), d.r) << d.second;
  EXPECT_EQ(FirstDrawAfterSeeding(-1), FirstDrawAfterSeeding(4294967295LL));
}

// A second whose first draw is `r`, found by search.
int64_t SecondWithDraw(int32_t r) {
  for (int64_t s = 0; s < 10000000; ++s) {
    if (FirstDrawAfterSeeding(s) == r) return s;
  }
  // The search ends here for any `r` outside 0 to 32767, as a draw keeps 15 bits. The failure is
  // recorded but the caller carries on with second 0.
  ADD_FAILURE() << "no second draws " << r;
  return 0;
}

// Far beyond any enemy's notice.
PLAYER FarHero() { return testing::HeroAt(500, 256); }

TEST(EnemyMoveTest, NoticesTheHeroWithinEightyPixelsOnBothAxes) {
  const MAP map = testing::OpenStage();
  struct NearCase {
    int32_t px, py;
    bool chases;
  };
  // For an enemy at (200, 100) the window is 152 to 280 across and 52 to 180 down. Either the
  // hero's own coordinate or the point 32 beyond it may lie inside, so px counts from 120 to 280
  // and py from 20 to 180, ends included, and both axes must pass.
  const NearCase cases[] = {{280, 100, true},  {120, 100, true},  {281, 100, false},
                            {119, 100, false}, {200, 180, true},  {200, 20, true},
                            {200, 181, false}, {200, 19, false},  {280, 180, true},
                            {281, 181, false}};
  for (const NearCase& c : cases) {
    ENEMY e;
    e.x = 200;
    e.y = 100;
    PLAYER hero = FarHero();
    hero.x = c.px;
    hero.y = c.py;
    e.Move(hero, 2, 0, map);
    EXPECT_EQ(e.chasing, c.chases ? 1 : 0) << c.px << "," << c.py;
  }
}

TEST(EnemyMoveTest, WanderingDirectionComesFromTheDrawAndTheDivisor) {
  const MAP map = testing::OpenStage();
  const int64_t second = SecondWithDraw(100);
  // With r = 100, divisor 2 gives 50 % 4 + 1 = 3, up; divisor 4 gives 25 % 4 + 1 = 2, right;
  // divisor 40 gives 2 % 4 + 1 = 3, up again.
  for (auto [d, dir] : {std::pair{2, EDIR_UP}, std::pair{4, EDIR_RIGHT}, std::pair{40, EDIR_UP}}) {
    ENEMY e;
    e.x = 200;
    e.y = 128;
    e.Move(FarHero(), d, second, map);
    EXPECT_EQ(e.dir, dir) << "d " << d;
    // A wandering enemy picks its direction before it probes the map, so the position left by the
    // first move has no say in the second.
    const int32_t again = e.dir;
    e.Move(FarHero(), d, second, map);
    EXPECT_EQ(e.dir, again) << "the same second gives the same way";
  }
}

TEST(EnemyMoveTest, WanderingStepsOnlyWhenBothProbesAreOpen) {
  // (r / 2) % 4 + 1 for d = 2: r = 0 gives left, 2 right, 4 up, 6 down.
  struct WanderCase {
    const char* name;
    std::vector<testing::CellValue> cells;
    int32_t x, y, r;
    int32_t expectedX, expectedY;
  };
  // Cells are listed as column, row, value. Left from (32, 40) probes (33, 41) and (31, 71), in
  // the open cells (1, 1) and (0, 2), so the enemy steps to x = 30 despite the wall at (0, 1).
  // Down from (40, 32) probes (41, 64) and (43, 63), both in column 1, and so misses the wall at
  // (2, 2).
  const WanderCase cases[] = {
      {"left into a cell only the upper half meets", {{0, 1, 1}, {1, 1, 0}, {0, 2, 0}}, 32, 40, 0,
       30, 40},
      {"down into a cell only the right half meets", {{2, 2, 1}, {1, 1, 0}, {1, 2, 0}}, 40, 32, 6,
       40, 34},
      {"right blocked", {{7, 3, 1}}, 192, 96, 2, 192, 96},
      {"up blocked", {{6, 2, 1}}, 192, 96, 4, 192, 96},
      {"up open", {}, 192, 96, 4, 192, 94},
  };
  for (const WanderCase& c : cases) {
    MAP map = testing::OpenStage(c.cells);
    ENEMY e;
    e.x = c.x;
    e.y = c.y;
    e.Move(FarHero(), 2, SecondWithDraw(c.r), map);
    EXPECT_EQ(e.x, c.expectedX) << c.name;
    EXPECT_EQ(e.y, c.expectedY) << c.name;
    // The box is rebuilt from the position after a blocked move as well as after a step.
    EXPECT_EQ(e.box, (BOX{e.x + 4, e.y + 4, e.x + 27, e.y + 27})) << c.name;
  }
}

TEST(EnemyMoveTest, ChasingGoesStraightThroughWalls) {
  // With every cell set, any movement below shows that the chase branch does not consult the map.
  MAP walls;
  for (int32_t& cell : walls.cells) cell = 1;
  struct ChaseCase {
    int32_t x, y, px, py;
    int32_t expectedX, expectedY, dir;
  };
  // The comparisons run left, right, up, down, each on the position as already changed. The first
  // case goes left to 98, then down to 102, and the later vertical step decides the facing.
  const ChaseCase cases[] = {
      {100, 100, 60, 160, 98, 102, EDIR_DOWN},
      {101, 100, 100, 100, 101, 100, EDIR_RIGHT},  // left by 2, then back by 2
      {100, 100, 100, 100, 100, 100, EDIR_DOWN},   // nothing fires: dir kept
      {100, 100, 140, 20, 102, 98, EDIR_UP},
  };
  for (const ChaseCase& c : cases) {
    ENEMY e;
    e.x = c.x;
    e.y = c.y;
    e.chasing = 1;
    PLAYER hero = FarHero();
    hero.x = c.px;
    hero.y = c.py;
    e.Move(hero, 2, 0, walls);
    EXPECT_EQ(e.x, c.expectedX);
    EXPECT_EQ(e.y, c.expectedY);
    EXPECT_EQ(e.dir, c.dir);
    EXPECT_EQ(e.box, (BOX{e.x + 4, e.y + 4, e.x + 27, e.y + 27}));
  }
  // From the start position the notice window ends at x = 144, well short of this hero. Move can
  // set the flag but has no step that clears it; contact in ResolveCombat does that.
  ENEMY far;
  far.chasing = 1;
  far.Move(FarHero(), 2, 0, walls);
  EXPECT_EQ(far.chasing, 1) << "leaving the window does not end a chase";
}

}  // namespace
}  // namespace velmora
