#include "hero/player.h"

#include "map/map.h"
#include "render/canvas.h"
#include "sheets/layout.h"

namespace velmora {
namespace {

constexpr int32_t kInvulnerableSteps = 60;

struct MoveRule {
  int32_t probe1X, probe1Y, probe2X, probe2Y;  // offsets from (x, y)
  int32_t stepX, stepY;                         // multiples of speed
};

// Indexed by hero direction 1..4. The downward pair is narrower than the
// upward one, so the hero may slip down past a wall corner by 4 pixels.
constexpr MoveRule kMoveRules[5] = {
    {0, 0, 0, 0, 0, 0},
    {1, -1, 31, -1, 0, -1},   // up
    {-1, 1, -1, 31, -1, 0},   // left
    {32, 1, 32, 31, 1, 0},    // right
    {6, 32, 28, 32, 0, 1},    // down
};

// Sprite rows by action (0..3) and facing (1..4).
// The hero's pose by action.
constexpr const sheet::Facings* kPose[4] = {
    &sheet::kHeroWalk,   // none
    &sheet::kHeroSword,  // sword
    &sheet::kHeroThrow,  // throw
    &sheet::kHeroWalk,   // bomb: the walking rows
};

}  // namespace

void PLAYER::Reset() {
  hp = 80;
  swordPower = 10;
  shotPower = 5;
  bombPower = 15;
  x = 320;
  y = 160;
  facing = DIR_DOWN;
  speed = 4;
  frame = 0;
  walkCount = 0;
  actionCount = 0;
  moveKey = DIR_NONE;
  action = ACT_NONE;
  dead = 0;
  invulnerable = 0;
  invulnCount = 0;
  shotStock = 15;
  shotActive = 0;
  bombStock = 5;
  bombActive = 0;
}

void PLAYER::Step(const MAP& map) {
  if (invulnerable == 1) invulnCount += 1;
  if (invulnCount >= kInvulnerableSteps) {
    invulnCount = 0;
    invulnerable = 0;
  }

  if (hp <= 0) dead = 1;

  if (moveKey >= DIR_UP && moveKey <= DIR_DOWN) {
    const MoveRule& rule = kMoveRules[moveKey];
    facing = moveKey;
    if (CellAt(map, x + rule.probe1X, y + rule.probe1Y) == 0 &&
        CellAt(map, x + rule.probe2X, y + rule.probe2Y) == 0) {
      x += rule.stepX * speed;
      y += rule.stepY * speed;
    }
  }

  box = {x + 8, y + 4, x + 23, y + 25};
}

void PLAYER::Draw(Canvas& canvas) {
  if (action == ACT_NONE) {
    if (moveKey >= DIR_UP && moveKey <= DIR_DOWN) {
      walkCount += 1;
      switch (walkCount / 3) {
        case 1: frame = 0; break;
        case 2: frame = 32; break;
        case 3: frame = 0; break;
        case 4: frame = 64; walkCount = 0; break;
        default: break;
      }
    }
  } else if (action >= ACT_SWORD && action <= ACT_BOMB) {
    actionCount += 1;
    switch (actionCount / 3) {
      case 1: frame = 0; break;
      case 2: frame = 32; break;
      case 3: frame = 64; break;
      case 4: frame = 0; action = ACT_NONE; actionCount = 0; break;
      default: break;
    }
  }

  if (invulnCount % 4 != 0) return;
  if (action < ACT_NONE || action > ACT_BOMB || facing < DIR_UP || facing > DIR_DOWN) return;
  DrawRect(canvas, *kPose[action]->byFacing[facing], x, y, frame);
}

}  // namespace velmora
