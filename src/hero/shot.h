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

  // The state line's fields (see base/fields.h).
  static constexpr auto Fields() {
    return std::make_tuple(Field("frame", &SHOT::frame), Field("count", &SHOT::count),
                           Field("box", &SHOT::box), Field("dir", &SHOT::dir), Field("x", &SHOT::x),
                           Field("y", &SHOT::y), Field("launched", &SHOT::launched));
  }

  // Every play tick while the hero's shotActive is 1.
  void Step(PLAYER& player, const MAP& map);
  // Every play tick while it is 0. Position and box stay.
  void Clear();
  // Every play paint while a shot is in flight: one step of the spin, then the sprite.
  void Draw(Canvas& canvas);
};
static_assert(ListsEveryField<SHOT>(), "a SHOT field is missing from SHOT::Fields");

}  // namespace velmora
