#pragma once
#include <cstdint>

#include "base/box.h"

namespace velmora {

class Canvas;
struct MAP;
struct PLAYER;

struct SHOT {
  int32_t frame = 0;
  int32_t count = 0;
  BOX box;
  int32_t dir = DIR_NONE;
  int32_t x = 0;
  int32_t y = 0;
  uint8_t launched = 0;

  // Every play tick while the hero's shotActive is 1.
  void Step(PLAYER& player, const MAP& map);
  // Every play tick while it is 0. Position and box stay.
  void Clear();
  // Every play paint while a shot is in flight: one step of the spin, then the sprite.
  void Draw(Canvas& canvas);
};

}  // namespace velmora
