#include "hero/shot.h"

#include "hero/player.h"
#include "map/map.h"
#include "render/canvas.h"
#include "sheets/layout.h"

namespace velmora {
namespace {
constexpr int32_t kShotSpeed = 8;
}

void SHOT::Step(PLAYER& player, const MAP& map) {
  if (dir == DIR_NONE) dir = player.facing;
  if (launched == 0) {
    switch (dir) {
      case DIR_UP: x = player.x + 8; y = player.y - 16; break;
      case DIR_LEFT: x = player.x - 16; y = player.y + 8; break;
      case DIR_RIGHT: x = player.x + 32; y = player.y + 8; break;
      case DIR_DOWN: x = player.x + 8; y = player.y + 32; break;
      default: break;
    }
    launched = 1;
  }
  // The cell is tested where the shot stands before this tick's move, so a
  // shot that enters a wall is drawn there once and ends on the next tick.
  if (CellAt(map, x, y) == 0) {
    switch (dir) {
      case DIR_UP: y -= kShotSpeed; break;
      case DIR_LEFT: x -= kShotSpeed; break;
      case DIR_RIGHT: x += kShotSpeed; break;
      case DIR_DOWN: y += kShotSpeed; break;
      default: break;
    }
  } else {
    player.shotActive = 0;
  }
  box = {x, y, x + 16, y + 16};
}

void SHOT::Clear() {
  frame = 0;
  count = 0;
  dir = DIR_NONE;
  launched = 0;
}

void SHOT::Draw(Canvas& canvas) {
  count += 1;
  const int32_t q = count / 3;
  if (q >= 1 && q <= 8) {
    frame = 16 * (q - 1);
    if (q == 8) count = 0;
  }
  DrawRect(canvas, sheet::kShot, x, y, 0, frame);
}

}  // namespace velmora
