#pragma once
// One XInput pad as the keys it stands for, through the shared pad mapping:
// each reading of the pad (its button bits and left stick, as
// XINPUT_GAMEPAD gives them) is compared with the last, and every button
// pressed or let go, and every turn of the stick, is one key-down or key-up.
// Free of Win32 headers: XInput's button bits are written out here, so the
// unit tests check the mapping natively.
#include <array>
#include <cstdint>

#include "app/shell/pad_map.h"

namespace velmora {

// XINPUT_GAMEPAD's wButtons bits.
namespace xinput_button {
constexpr uint16_t kDpadUp = 0x0001, kDpadDown = 0x0002, kDpadLeft = 0x0004, kDpadRight = 0x0008;
constexpr uint16_t kStart = 0x0010, kBack = 0x0020;
constexpr uint16_t kA = 0x1000, kB = 0x2000, kX = 0x4000, kY = 0x8000;
}  // namespace xinput_button

// The common layout's name of one of XInput's button bits.
PadButton PadButtonOfXInputBit(uint16_t bit);

class XInputPadKeys {
 public:
  struct Sink {
    virtual ~Sink() = default;
    // False when the press was taken for something else (a pause, a new
    // game): its release is then not passed on either.
    virtual bool PadKey(uint32_t virtualKey, bool down) = 0;
    virtual void PadPause() = 0;
  };

  // The pad as it reads now: `buttons` its wButtons, `thumbX` and `thumbY`
  // its left stick from -32768 to 32767 with y growing upward. A pad that
  // is gone reads as all released and centred.
  void Update(uint16_t buttons, int16_t thumbX, int16_t thumbY, Sink& sink);

 private:
  uint16_t pressed_ = 0;
  std::array<uint32_t, 16> sent_{};  // the key each held bit pressed, key::kNone: none
  uint32_t stick_ = 0;               // the stick's key held, key::kNone: centred
};

}  // namespace velmora
