// Hits between the hero's weapons, the hero and one enemy, and the order in
// which the play tick resolves them.
#include "game/combat.h"

#include <gtest/gtest.h>

#include <utility>

#include "enemy/enemy.h"
#include "hero/bomb.h"
#include "hero/player.h"
#include "hero/shot.h"
#include "hero/sword.h"
#include "testing/game_fixture.h"

namespace velmora {
namespace {

TEST(CombatTest, TheEdgeInSpanTest) {
  const BOX enemy{100, 100, 123, 123};
  // The right edge, 100, meets the enemy's left edge, and spans include their ends. One pixel
  // further left, 99 misses.
  EXPECT_TRUE(Touches({84, 90, 100, 106}, enemy));
  EXPECT_FALSE(Touches({83, 90, 99, 106}, enemy));
  EXPECT_FALSE(Touches({90, 105, 130, 110}, enemy)) << "reaching past both sides fails";
  // Swapping the arguments flips the answer, which is why the blast check passes the enemy's box
  // first.
  EXPECT_TRUE(Touches(enemy, {90, 90, 200, 200})) << "lying wholly inside touches";
  EXPECT_FALSE(Touches({90, 90, 200, 200}, enemy));
  EXPECT_TRUE(Touches({123, 123, 130, 130}, enemy)) << "a shared corner touches";
}

// The sword and blast boxes already overlap the enemy's, so a test switches those hits on through
// counts and flags alone. The shot and the hero start clear of it and need a new box.
struct Arena {
  SWORD sword;
  ENEMY enemy;
  PLAYER player;
  SHOT shot;
  BOMB bomb;
  Arena() {
    player.Reset();
    player.box = {0, 0, 1, 1};  // far from the enemy
    enemy.box = {100, 100, 123, 123};
    sword.box = {110, 110, 115, 115};
    shot.box = {300, 300, 316, 316};
    bomb.blast = {50, 50, 200, 200};
  }
  void Resolve() { ResolveCombat(sword, enemy, player, shot, bomb); }
};

TEST(CombatTest, TheSwordHitsOnlyInItsHittingPhases) {
  // count / 3 is 1 at 5, 2 at 6, 3 at 11 and 4 at 12, so 5 and 12 are the misses just outside the
  // hitting span.
  for (auto [count, hp] : {std::pair{0, 15}, std::pair{5, 15}, std::pair{6, 5},
                           std::pair{11, 5}, std::pair{12, 15}}) {
    Arena a;
    a.sword.count = count;
    a.Resolve();
    EXPECT_EQ(a.enemy.hp, hp) << "count " << count;
  }
}

TEST(CombatTest, TheShotHitsOnceAndEndsTheThrow) {
  Arena a;
  a.shot.box = {84, 90, 100, 106};
  a.Resolve();
  EXPECT_EQ(a.enemy.hp, 15) << "no shot in flight";
  a.player.shotActive = 1;
  a.Resolve();
  EXPECT_EQ(a.enemy.hp, 10);
  EXPECT_EQ(a.player.shotActive, 0);
  // The boxes still touch, but the hit has cleared shotActive, so this pass takes nothing.
  a.Resolve();
  EXPECT_EQ(a.enemy.hp, 10);
}

TEST(CombatTest, TheBlastNeedsAnExplodedBombThatIsStillOut) {
  Arena a;
  a.bomb.exploded = 1;
  a.Resolve();
  EXPECT_EQ(a.enemy.hp, 15);
  // ResolveCombat clears neither bomb flag, so each pass takes 15: from 15 to 0, then to -15.
  a.player.bombActive = 1;
  a.Resolve();
  a.Resolve();
  EXPECT_EQ(a.enemy.hp, -15) << "every tick, and below zero";
}

TEST(CombatTest, ContactHurtsAVulnerableHeroAndFreezesTheEnemy) {
  Arena a;
  a.player.box = {110, 100, 125, 121};
  a.enemy.chasing = 1;
  // The sword runs first and takes the enemy to -5, yet contact still costs the hero 4, because no
  // check looks at the enemy's hit points.
  a.enemy.hp = 5;
  a.sword.count = 7;
  a.Resolve();
  EXPECT_EQ(a.enemy.hp, -5);
  EXPECT_EQ(a.player.hp, 76);
  EXPECT_EQ(a.player.invulnerable, 1);
  EXPECT_EQ(a.enemy.chasing, 0);
  EXPECT_EQ(a.enemy.frozen, 1);
  // Cleared by hand so that a second freeze would show.
  a.enemy.frozen = 0;
  a.Resolve();
  EXPECT_EQ(a.player.hp, 76) << "no harm while invulnerable";
  EXPECT_EQ(a.enemy.frozen, 0);
}

class CombatInPlayTest : public testing::GameTest {};

TEST_F(CombatInPlayTest, TheLowestIndexWinsTiesForTheShotAndForContact) {
  EnterPlay();
  // The opening spread takes 21 enemy turns, one more than a single tick gives, so it must be over
  // before positions are set by hand.
  Tick(2);
  for (ENEMY& e : game.enemies) {
    e.x = 500;
    e.y = 250;
    e.box = {504, 254, 527, 277};
  }
  // A shot in flight touching enemies 3 and 7; enemies 2 and 5 on the hero.
  game.player.shotActive = 1;
  game.shot.launched = 1;
  game.shot.dir = DIR_UP;
  game.shot.x = 200;
  game.shot.y = 100;
  // Only the boxes move, not x and y: combat reads the box before Move rebuilds it from the
  // position.
  for (int i : {3, 7}) game.enemies[i].box = {196, 84, 219, 107};
  for (int i : {2, 5}) game.enemies[i].box = {320, 160, 343, 183};
  // Enemies are tested in index order, so 3 clears shotActive before 7 is reached, and 2 makes the
  // hero invulnerable before 5 is.
  game.OnTimer();
  EXPECT_EQ(game.enemies[3].hp, 10);
  EXPECT_EQ(game.enemies[7].hp, 15);
  EXPECT_EQ(game.player.hp, 76);
  EXPECT_EQ(game.enemies[2].frozen, 1);
  EXPECT_EQ(game.enemies[5].frozen, 0);
  EXPECT_EQ(game.enemies[2].box, (BOX{320, 160, 343, 183})) << "the frozen enemy did not move";
}

TEST_F(CombatInPlayTest, TheFirstTickTestsEnemiesWithTheirResetBoxes) {
  EnterPlay();
  // Its right edge 75 and bottom edge 81 both lie within the reset box's 68 to 91. The spread
  // shifts x but not the box, so the other enemies would touch too, but enemy 0 comes first.
  game.player.box = {60, 60, 75, 81};  // a box left over from before the reset
  game.player.action = ACT_SWORD;      // so the hero's step does not move it
  game.OnTimer();
  EXPECT_EQ(game.player.hp, 76) << "enemy 0, at its reset box, touched the old box";
  EXPECT_EQ(game.enemies[0].frozen, 1);
}

}  // namespace
}  // namespace velmora
