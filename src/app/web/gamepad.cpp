#include "app/web/gamepad.h"

#include <initializer_list>

namespace velmora {
namespace {

enum Stick { kNoStick, kStickUp, kStickDown, kStickLeft, kStickRight };

struct Action {
  uint32_t virtualKey;
  uint32_t buttons;  // any of these holds the key
  Stick stick;
};

constexpr uint32_t Bit(int button) { return 1u << button; }

constexpr Action kActions[] = {
    {38, Bit(pad_button::kUp), kStickUp},
    {40, Bit(pad_button::kDown), kStickDown},
    {37, Bit(pad_button::kLeft), kStickLeft},
    {39, Bit(pad_button::kRight), kStickRight},
    {'Z', Bit(pad_button::kA), kNoStick},
    {'X', Bit(pad_button::kB) | Bit(pad_button::kX), kNoStick},
    {'C', Bit(pad_button::kY), kNoStick},
    {32, Bit(pad_button::kStart), kNoStick},
};

bool Pushed(Stick stick, double x, double y) {
  switch (stick) {
    case kStickUp: return y < -kStickDeadZone;
    case kStickDown: return y > kStickDeadZone;
    case kStickLeft: return x < -kStickDeadZone;
    case kStickRight: return x > kStickDeadZone;
    case kNoStick: break;
  }
  return false;
}

}  // namespace

void PadKeys::Update(uint32_t buttons, double stickX, double stickY, Sink& sink) {
  uint32_t held = 0;
  for (uint32_t i = 0; i < sizeof kActions / sizeof kActions[0]; ++i) {
    const Action& action = kActions[i];
    if ((buttons & action.buttons) != 0 || Pushed(action.stick, stickX, stickY)) held |= 1u << i;
  }
  // Releases first, so that rolling from one direction to the next ends
  // with the new one walking (any key-up stops the walk).
  for (const bool down : {false, true}) {
    for (uint32_t i = 0; i < sizeof kActions / sizeof kActions[0]; ++i) {
      const uint32_t bit = 1u << i;
      const bool was = (held_ & bit) != 0;
      const bool is = (held & bit) != 0;
      if (was != is && is == down) sink.PadKey(kActions[i].virtualKey, down);
    }
  }
  held_ = held;
}

}  // namespace velmora
