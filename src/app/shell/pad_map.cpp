/*
 * Turns pad buttons and the stick's position into key codes, keeping no state: a caller that wants
 * key-down and key-up events has to compare successive results itself.
 */
#include "app/shell/pad_map.h"

#include <cmath>

#include "app/shell/keys.h"

namespace velmora {

uint32_t KeyOfPadButton(PadButton button) {
  switch (button) {
    case PadButton::kA: return key::kSword;
    case PadButton::kB:
    case PadButton::kX: return key::kThrow;
    case PadButton::kY: return key::kBomb;
    case PadButton::kStart: return key::kSpace;
    case PadButton::kUp: return key::kUp;
    case PadButton::kDown: return key::kDown;
    case PadButton::kLeft: return key::kLeft;
    case PadButton::kRight: return key::kRight;
    case PadButton::kBack:
    case PadButton::kOther: return key::kNone;
  }
  return key::kNone;
}

uint32_t StickDirection(double x, double y) {
  // Both axes must be inside, so the zone is a square, and its edge still counts as centred.
  if (std::fabs(x) <= kStickDeadZone && std::fabs(y) <= kStickDeadZone) return key::kNone;
  if (std::fabs(x) >= std::fabs(y)) return x < 0 ? key::kLeft : key::kRight;
  return y < 0 ? key::kUp : key::kDown;
}

}  // namespace velmora
