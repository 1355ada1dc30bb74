/*
 * Settles one tick's hits between the hero's weapons, the hero and a single enemy, changing hit
 * points and flags in place. Hit points may fall below zero and a dead enemy is not skipped here,
 * so the caller decides whom to test.
 */
#include "game/combat.h"

#include "enemy/enemy.h"
#include "hero/bomb.h"
#include "hero/player.h"
#include "hero/shot.h"
#include "hero/sword.h"

namespace velmora {
namespace {
bool Within(int32_t value, int32_t low, int32_t high) { return low <= value && value <= high; }
}  // namespace

bool Touches(const BOX& a, const BOX& b) {
  const bool vertical = Within(a.top, b.top, b.bottom) || Within(a.bottom, b.top, b.bottom);
  const bool horizontal = Within(a.left, b.left, b.right) || Within(a.right, b.left, b.right);
  return vertical && horizontal;
}

void ResolveCombat(const SWORD& sword, ENEMY& enemy, PLAYER& player, const SHOT& shot,
                   const BOMB& bomb) {
  // Counts 6 to 11 give phases 2 and 3, and each tick among them hurts again.
  const int32_t swordPhase = sword.count / 3;
  if ((swordPhase == 2 || swordPhase == 3) && Touches(sword.box, enemy.box)) {
    enemy.hp -= player.swordPower;
  }
  if (player.shotActive == 1 && Touches(shot.box, enemy.box)) {
    enemy.hp -= player.shotPower;
    // Cleared at once, so an enemy tested later in the same tick cannot be hit too.
    player.shotActive = 0;
  }
  // The enemy's edges are sought within the blast, so an enemy wholly
  // inside it is hit.
  if (bomb.exploded == 1 && player.bombActive == 1 && Touches(enemy.box, bomb.blast)) {
    enemy.hp -= player.bombPower;
  }
  if (player.invulnerable == 0 && Touches(player.box, enemy.box)) {
    player.hp -= enemy.power;
    player.invulnerable = 1;
    enemy.chasing = 0;
    enemy.frozen = 1;
  }
}

}  // namespace velmora
