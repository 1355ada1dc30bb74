/*
 * Runs a bomb from drop to explosion on one tick counter, fuse, which Step advances and Draw reads
 * for the blink. Clear must come between two bombs, or the second inherits placed and exploded.
 */
#include "hero/bomb.h"

#include "hero/player.h"
#include "render/canvas.h"
#include "sheets/layout.h"

namespace velmora {

void BOMB::Step(PLAYER& player) {
  if (placed == 0) {
    x = player.x + 8;
    y = player.y + 8;
    placed = 1;
  }
  fuse += 1;
  if (fuse == kBombExplodeAt) {
    exploded = 1;
  } else if (fuse == kBombGoneAt) {
    player.bombActive = 0;
    fuse = 0;
  }
  blast = {x - 31, y - 31, x + 47, y + 47};
}

void BOMB::Clear() {
  placed = 0;
  exploded = 0;
  fuse = 0;
}

void BOMB::Draw(Canvas& canvas) {
  if (exploded != 0) {
    DrawRect(canvas, sheet::kExplosion, x - 40, y - 40);
    return;
  }
  DrawRect(canvas, sheet::kBomb, x, y);
  // Lit on fuse 41, 45, 49, 53 and 57.
  const bool slowFlash = fuse >= 40 && fuse <= 59 && fuse % 4 == 1;
  const bool fastFlash = fuse >= 60 && fuse % 2 == 1;
  if (slowFlash || fastFlash) DrawRect(canvas, sheet::kBombFlash, x, y);
}

}  // namespace velmora
