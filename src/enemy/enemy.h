#pragma once
#include <cstdint>

#include "base/box.h"

namespace velmora {

class Canvas;
struct MAP;
struct PLAYER;

// Enemy directions; not the hero's codes.
constexpr int32_t EDIR_LEFT = 1;
constexpr int32_t EDIR_RIGHT = 2;
constexpr int32_t EDIR_UP = 3;
constexpr int32_t EDIR_DOWN = 4;

constexpr int32_t kEnemyCount = 20;

class ENEMY00 {
 public:
  virtual ~ENEMY00() = default;
  virtual void Draw(Canvas& canvas) { (void)canvas; }
  virtual void Spare(int32_t a, int32_t b) {
    (void)a;
    (void)b;
  }
};

class ENEMY : public ENEMY00 {
 public:
  int32_t hp = 15;
  int32_t power = 4;
  int32_t x = 64;
  int32_t y = 64;
  BOX box{68, 68, 91, 91};
  int32_t frame = 0;
  int32_t animCount = 0;
  int32_t dir = EDIR_DOWN;
  int32_t speed = 2;
  uint8_t chasing = 0;
  uint8_t dead = 0;
  uint8_t counted = 0;
  uint8_t frozen = 0;

  // The state line's fields (see base/fields.h); enemy.cpp counts them.
  static constexpr auto Fields() {
    return std::make_tuple(Field("hp", &ENEMY::hp), Field("power", &ENEMY::power),
                           Field("x", &ENEMY::x), Field("y", &ENEMY::y), Field("box", &ENEMY::box),
                           Field("frame", &ENEMY::frame), Field("animCount", &ENEMY::animCount),
                           Field("dir", &ENEMY::dir), Field("speed", &ENEMY::speed),
                           Field("chasing", &ENEMY::chasing), Field("dead", &ENEMY::dead),
                           Field("counted", &ENEMY::counted), Field("frozen", &ENEMY::frozen));
  }

  ENEMY() = default;
  ~ENEMY() override = default;

  // Back to the start values, exactly as constructed.
  void Reset();
  // One play paint: the two-frame animation, the sprite from the selected
  // enemy sheet, and then, if its hit points are used up, the mark of death.
  void Draw(Canvas& canvas) override;
  // One play tick of movement: notice the hero, wander or chase, then the box.
  // `randDivisor` is the game's divisor for this enemy's turn (always > 0),
  // `clockSeconds` the second read at the start of this tick.
  void Move(const PLAYER& player, int32_t randDivisor, int64_t clockSeconds, const MAP& map);
};

}  // namespace velmora
