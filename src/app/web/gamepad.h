#pragma once
// A pad in the browser's standard layout (the Gamepad API's "standard"
// mapping) as the keys it stands for, by the pad map every shell shares
// (app/shell/pad_map.h).
#include <array>
#include <cstdint>

namespace velmora {

// Button numbers of the standard layout.
namespace pad_button {
constexpr int kA = 0, kB = 1, kX = 2, kY = 3, kBack = 8, kStart = 9;
constexpr int kUp = 12, kDown = 13, kLeft = 14, kRight = 15;
constexpr int kCount = 32;
}  // namespace pad_button

class PadKeys {
 public:
  struct Sink {
    virtual ~Sink() = default;
    virtual void PadKey(uint32_t virtualKey, bool down) = 0;
    virtual void PadPause() = 0;
  };

  // The pad as it is now: bit n of `buttons` is button n pressed; `stickX`
  // and `stickY` the left stick from -1 to 1 (y down). A pad that is gone
  // is all released.
  void Update(uint32_t buttons, double stickX, double stickY, Sink& sink);

 private:
  uint32_t pressed_ = 0;
  std::array<uint32_t, pad_button::kCount> sent_{};  // the key each held button pressed, 0: none
  uint32_t stick_ = 0;                                // the stick's key held, 0: centred
};

}  // namespace velmora
