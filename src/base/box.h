#pragma once
#include <cstdint>

#include "base/fields.h"

namespace velmora {

// A rectangle with inclusive edges, in screen pixels.
struct BOX {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  // The state line writes a box as the array [left, top, right, bottom].
  static constexpr auto Fields() {
    return std::make_tuple(Field("0", &BOX::left), Field("1", &BOX::top), Field("2", &BOX::right),
                           Field("3", &BOX::bottom));
  }
};
static_assert(ListsEveryField<BOX>(), "a BOX field is missing from BOX::Fields");

inline bool operator==(const BOX& a, const BOX& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator!=(const BOX& a, const BOX& b) { return !(a == b); }

// Hero, sword and shot directions. Enemies use their own codes (enemy.h).
constexpr int32_t DIR_NONE = 0;
constexpr int32_t DIR_UP = 1;
constexpr int32_t DIR_LEFT = 2;
constexpr int32_t DIR_RIGHT = 3;
constexpr int32_t DIR_DOWN = 4;

}  // namespace velmora
