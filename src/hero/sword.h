#pragma once
#include <cstdint>

#include "base/box.h"

namespace velmora {

class Canvas;
struct PLAYER;

struct SWORD {
  int32_t x = 0;
  int32_t y = 0;
  BOX box;
  int32_t count = 0;
  int32_t frame = 0;

  // The state line's fields (see base/fields.h).
  static constexpr auto Fields() {
    return std::make_tuple(Field("x", &SWORD::x), Field("y", &SWORD::y), Field("box", &SWORD::box),
                           Field("count", &SWORD::count), Field("frame", &SWORD::frame));
  }

  // Every play tick: beside the hero on its facing side; the hit box only in
  // the two hitting phases of a strike.
  void Place(const PLAYER& player);
  // Every play paint: advances and draws a strike while the hero swings.
  void Draw(const PLAYER& player, Canvas& canvas);
};
static_assert(ListsEveryField<SWORD>(), "a SWORD field is missing from SWORD::Fields");

}  // namespace velmora
