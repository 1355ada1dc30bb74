#include "app/win32/xinput_pad.h"

#include "app/shell/keys.h"

namespace velmora {

PadButton PadButtonOfXInputBit(uint16_t bit) {
  switch (bit) {
    case xinput_button::kA: return PadButton::kA;
    case xinput_button::kB: return PadButton::kB;
    case xinput_button::kX: return PadButton::kX;
    case xinput_button::kY: return PadButton::kY;
    case xinput_button::kBack: return PadButton::kBack;
    case xinput_button::kStart: return PadButton::kStart;
    case xinput_button::kDpadUp: return PadButton::kUp;
    case xinput_button::kDpadDown: return PadButton::kDown;
    case xinput_button::kDpadLeft: return PadButton::kLeft;
    case xinput_button::kDpadRight: return PadButton::kRight;
    default: return PadButton::kOther;
  }
}

void XInputPadKeys::Update(uint16_t buttons, int16_t thumbX, int16_t thumbY, Sink& sink) {
  // XInput's travel is 32767 either way (-32768 reads a hair past full
  // tilt, which is still full tilt), and its y grows upward.
  const uint32_t direction = StickDirection(thumbX / 32767.0, -(thumbY / 32767.0));
  // Releases first, so that rolling from one direction to the next ends
  // with the new one walking (any key-up stops the walk).
  for (size_t b = 0; b < sent_.size(); ++b) {
    const auto bit = static_cast<uint16_t>(1u << b);
    if ((pressed_ & bit) != 0 && (buttons & bit) == 0 && sent_[b] != key::kNone) {
      sink.PadKey(sent_[b], false);
      sent_[b] = key::kNone;
    }
  }
  if (stick_ != key::kNone && stick_ != direction) {
    sink.PadKey(stick_, false);
    stick_ = key::kNone;
  }
  const bool backHeld = (buttons & xinput_button::kBack) != 0;
  for (size_t b = 0; b < sent_.size(); ++b) {
    const auto bit = static_cast<uint16_t>(1u << b);
    if ((pressed_ & bit) != 0 || (buttons & bit) == 0) continue;
    const PadButton button = PadButtonOfXInputBit(bit);
    if (IsPadPause(button, backHeld)) {
      sink.PadPause();  // neither this press nor its release reaches the game
      continue;
    }
    const uint32_t code = KeyOfPadButton(button);
    if (code != key::kNone && sink.PadKey(code, true)) sent_[b] = code;
  }
  if (direction != key::kNone && stick_ == key::kNone && sink.PadKey(direction, true)) stick_ = direction;
  pressed_ = buttons;
}

}  // namespace velmora
