#pragma once
#include <cstdint>

#include "base/box.h"

namespace velmora {

class Canvas;
struct PLAYER;

constexpr int32_t kBombExplodeAt = 80;
constexpr int32_t kBombGoneAt = 96;

struct BOMB {
  int32_t x = 0;
  int32_t y = 0;
  int32_t fuse = 0;
  BOX blast;
  uint8_t placed = 0;
  uint8_t exploded = 0;

  // The state line's fields (see base/fields.h).
  static constexpr auto Fields() {
    return std::make_tuple(Field("x", &BOMB::x), Field("y", &BOMB::y), Field("fuse", &BOMB::fuse),
                           Field("blast", &BOMB::blast), Field("placed", &BOMB::placed),
                           Field("exploded", &BOMB::exploded));
  }

  // Every play tick while the hero's bombActive is 1.
  void Step(PLAYER& player);
  // Every play tick while it is 0. Position and blast stay.
  void Clear();
  // Every play paint while a bomb is out: the bomb with its blink, or the explosion.
  void Draw(Canvas& canvas);
};
static_assert(ListsEveryField<BOMB>(), "a BOMB field is missing from BOMB::Fields");

}  // namespace velmora
