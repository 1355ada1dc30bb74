#include "enemy/enemy.h"

#include "enemy/random.h"
#include "hero/player.h"
#include "map/map.h"
#include "render/canvas.h"
#include "sheets/layout.h"

namespace velmora {
namespace {

// The binding names exactly as many fields as ENEMY has, or the build stops
// here: a flag added to ENEMY but not to ENEMY::Fields is caught even where
// the size check cannot see it.
[[maybe_unused]] void CountEnemyFields(const ENEMY& enemy) {
  [[maybe_unused]] const auto& [hp, power, x, y, box, frame, animCount, dir, speed, chasing, dead,
                                counted, frozen] = enemy;
  static_assert(std::tuple_size_v<decltype(ENEMY::Fields())> == 13,
                "ENEMY::Fields lists every field of ENEMY, and the binding above names them");
}

}  // namespace
namespace {


struct WanderRule {
  int32_t probe1X, probe1Y, probe2X, probe2Y;
  int32_t stepX, stepY;
};

// Indexed by enemy direction 1..4. The left and down probes are not mirror
// images of the right and up ones: going left only the lower point looks
// past the edge, going down only (x + 1, y + 32) does.
constexpr WanderRule kWanderRules[5] = {
    {0, 0, 0, 0, 0, 0},
    {1, 1, -1, 31, -1, 0},    // left
    {32, 1, 32, 31, 1, 0},    // right
    {1, -1, 31, -1, 0, -1},   // up
    {1, 32, 3, 31, 0, 1},     // down
};

bool Within(int32_t value, int32_t low, int32_t high) { return low <= value && value <= high; }

}  // namespace

void ENEMY::Reset() {
  hp = 15;
  power = 4;
  x = 64;
  y = 64;
  box = {68, 68, 91, 91};
  frame = 0;
  animCount = 0;
  dir = EDIR_DOWN;
  speed = 2;
  chasing = 0;
  dead = 0;
  counted = 0;
  frozen = 0;
}

void ENEMY::Draw(Canvas& canvas) {
  animCount += 1;
  const int32_t q = animCount / 10;
  if (q == 1) frame = 0;
  if (q == 2) {
    frame = 32;
    animCount = 0;
  }
  if (dir >= EDIR_LEFT && dir <= EDIR_DOWN) {
    DrawRect(canvas, *sheet::kEnemy.byFacing[dir], x, y, frame);
  }
  if (hp <= 0) dead = 1;
}

void ENEMY::Move(const PLAYER& player, int32_t randDivisor, int64_t clockSeconds, const MAP& map) {
  const int32_t d = randDivisor;
  const int32_t px = player.x;
  const int32_t py = player.y;

  const bool nearX = Within(px, x - 48, x + 80) || Within(px + 32, x - 48, x + 80);
  const bool nearY = Within(py, y - 48, y + 80) || Within(py + 32, y - 48, y + 80);
  if (nearX && nearY) chasing = 1;

  if (chasing == 0) {
    const int32_t r = FirstDrawAfterSeeding(clockSeconds);
    dir = (r / d) % 4 + 1;
    const WanderRule& rule = kWanderRules[dir];
    if (CellAt(map, x + rule.probe1X, y + rule.probe1Y) == 0 &&
        CellAt(map, x + rule.probe2X, y + rule.probe2Y) == 0) {
      x += rule.stepX * speed;
      y += rule.stepY * speed;
    }
  } else {
    // Straight at the hero on both axes, through walls; the last step that
    // fires decides the facing.
    if (px < x) { x -= speed; dir = EDIR_LEFT; }
    if (px > x) { x += speed; dir = EDIR_RIGHT; }
    if (py < y) { y -= speed; dir = EDIR_UP; }
    if (py > y) { y += speed; dir = EDIR_DOWN; }
  }

  box = {x + 4, y + 4, x + 27, y + 27};
}

}  // namespace velmora
