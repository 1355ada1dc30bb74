#include "app/web/gamepad.h"

#include <cmath>

namespace velmora {
namespace {

constexpr uint32_t kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

uint32_t KeyOfButton(int button) {
  switch (button) {
    case pad_button::kUp: return kUp;
    case pad_button::kDown: return kDown;
    case pad_button::kLeft: return kLeft;
    case pad_button::kRight: return kRight;
    case pad_button::kA: return 'Z';
    case pad_button::kB:
    case pad_button::kX: return 'X';
    case pad_button::kY: return 'C';
    case pad_button::kStart: return 32;
    default: return 0;
  }
}

// The one direction the stick points to: along its longer axis.
uint32_t StickDirection(double x, double y) {
  if (std::fabs(x) <= kStickDeadZone && std::fabs(y) <= kStickDeadZone) return 0;
  if (std::fabs(x) >= std::fabs(y)) return x < 0 ? kLeft : kRight;
  return y < 0 ? kUp : kDown;
}

}  // namespace

void PadKeys::Update(uint32_t buttons, double stickX, double stickY, Sink& sink) {
  const uint32_t direction = StickDirection(stickX, stickY);
  // Releases first, so that rolling from one direction to the next ends
  // with the new one walking (any key-up stops the walk).
  for (int b = 0; b < pad_button::kCount; ++b) {
    const uint32_t bit = 1u << b;
    if ((pressed_ & bit) != 0 && (buttons & bit) == 0 && sent_[b] != 0) {
      sink.PadKey(sent_[b], false);
      sent_[b] = 0;
    }
  }
  if (stick_ != 0 && stick_ != direction) {
    sink.PadKey(stick_, false);
    stick_ = 0;
  }
  for (int b = 0; b < pad_button::kCount; ++b) {
    const uint32_t bit = 1u << b;
    if ((pressed_ & bit) != 0 || (buttons & bit) == 0) continue;
    if (b == pad_button::kStart && (buttons & (1u << pad_button::kBack)) != 0) {
      sink.PadPause();  // neither this press nor its release reaches the game
      continue;
    }
    sent_[b] = KeyOfButton(b);
    if (sent_[b] != 0) sink.PadKey(sent_[b], true);
  }
  if (direction != 0 && stick_ == 0) {
    stick_ = direction;
    sink.PadKey(direction, true);
  }
  pressed_ = buttons;
}

}  // namespace velmora
