#include "hero/bomb.h"

#include "hero/player.h"
#include "render/canvas.h"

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
    canvas.DrawMasked(x - 40, y - 40, 96, 96, 96, 384, 0, 384);
    return;
  }
  canvas.DrawMasked(x, y, 16, 16, 208, 64, 192, 64);
  const bool slowFlash = fuse >= 40 && fuse <= 59 && fuse % 4 == 1;
  const bool fastFlash = fuse >= 60 && fuse % 2 == 1;
  if (slowFlash || fastFlash) canvas.DrawMasked(x, y, 16, 16, 208, 80, 192, 80);
}

}  // namespace velmora
