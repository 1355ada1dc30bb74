#pragma once
#include <cstdint>

#include "base/box.h"

namespace velmora {

class Canvas;
struct MAP;

constexpr int32_t ACT_NONE = 0;
constexpr int32_t ACT_SWORD = 1;
constexpr int32_t ACT_THROW = 2;
constexpr int32_t ACT_BOMB = 3;

struct PLAYER {
  int32_t hp = 0;
  int32_t swordPower = 0;
  int32_t shotPower = 0;
  int32_t bombPower = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t facing = 0;
  int32_t speed = 0;
  int32_t frame = 0;
  int32_t walkCount = 0;
  int32_t actionCount = 0;
  int32_t moveKey = 0;
  int32_t action = ACT_NONE;
  uint8_t dead = 0;
  uint8_t invulnerable = 0;
  int32_t invulnCount = 0;
  BOX box;
  int32_t shotStock = 0;
  uint8_t shotActive = 0;
  int32_t bombStock = 0;
  uint8_t bombActive = 0;

  // The state line's fields (see base/fields.h).
  static constexpr auto Fields() {
    return std::make_tuple(Field("hp", &PLAYER::hp), Field("swordPower", &PLAYER::swordPower),
                           Field("shotPower", &PLAYER::shotPower),
                           Field("bombPower", &PLAYER::bombPower), Field("x", &PLAYER::x),
                           Field("y", &PLAYER::y), Field("facing", &PLAYER::facing),
                           Field("speed", &PLAYER::speed), Field("frame", &PLAYER::frame),
                           Field("walkCount", &PLAYER::walkCount),
                           Field("actionCount", &PLAYER::actionCount),
                           Field("moveKey", &PLAYER::moveKey), Field("action", &PLAYER::action),
                           Field("dead", &PLAYER::dead),
                           Field("invulnerable", &PLAYER::invulnerable),
                           Field("invulnCount", &PLAYER::invulnCount), Field("box", &PLAYER::box),
                           Field("shotStock", &PLAYER::shotStock),
                           Field("shotActive", &PLAYER::shotActive),
                           Field("bombStock", &PLAYER::bombStock),
                           Field("bombActive", &PLAYER::bombActive));
  }

  // The start of a stage: every field but `box`, which keeps its last value
  // until the next Step.
  void Reset();
  // One play tick: invulnerability timer, death flag, movement, hit box.
  void Step(const MAP& map);
  // One play paint: walk or action animation, then the sprite (hidden on
  // the blinking paints while invulnerable). The hero sheet is selected.
  void Draw(Canvas& canvas);
};
static_assert(ListsEveryField<PLAYER>(), "a PLAYER field is missing from PLAYER::Fields");

}  // namespace velmora
