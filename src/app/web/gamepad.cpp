#include "app/web/gamepad.h"

#include "app/shell/pad_map.h"

namespace velmora {
namespace {

// The standard layout's buttons in the shared pad map's names.
PadButton ButtonOf(int button) {
  switch (button) {
    case pad_button::kA: return PadButton::kA;
    case pad_button::kB: return PadButton::kB;
    case pad_button::kX: return PadButton::kX;
    case pad_button::kY: return PadButton::kY;
    case pad_button::kBack: return PadButton::kBack;
    case pad_button::kStart: return PadButton::kStart;
    case pad_button::kUp: return PadButton::kUp;
    case pad_button::kDown: return PadButton::kDown;
    case pad_button::kLeft: return PadButton::kLeft;
    case pad_button::kRight: return PadButton::kRight;
    default: return PadButton::kOther;
  }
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
    if (IsPadPause(ButtonOf(b), (buttons & (1u << pad_button::kBack)) != 0)) {
      sink.PadPause();  // neither this press nor its release reaches the game
      continue;
    }
    sent_[b] = KeyOfPadButton(ButtonOf(b));
    if (sent_[b] != 0) sink.PadKey(sent_[b], true);
  }
  if (direction != 0 && stick_ == 0) {
    stick_ = direction;
    sink.PadKey(direction, true);
  }
  pressed_ = buttons;
}

}  // namespace velmora
