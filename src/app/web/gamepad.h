#pragma once
// A pad in the browser's standard layout (the Gamepad API's "standard"
// mapping) as the keys it stands for: the d-pad and the left stick walk, A
// swings the sword, B or X throws, Y drops a bomb, Start is Space. Each
// change is one key-down or key-up of that key, so the game cannot tell a
// pad from the keyboard and recordings stay plain key events.
#include <cstdint>

namespace velmora {

// Button numbers of the standard layout.
namespace pad_button {
constexpr int kA = 0, kB = 1, kX = 2, kY = 3, kBack = 8, kStart = 9;
constexpr int kUp = 12, kDown = 13, kLeft = 14, kRight = 15;
}  // namespace pad_button

// The stick counts as pushed beyond half of its travel.
constexpr double kStickDeadZone = 0.5;

class PadKeys {
 public:
  // Called for each key that goes down or up.
  struct Sink {
    virtual ~Sink() = default;
    virtual void PadKey(uint32_t virtualKey, bool down) = 0;
  };

  // The pad as it is now: bit n of `buttons` is button n pressed; `stickX`
  // and `stickY` the left stick from -1 to 1 (y down). A pad that is gone
  // is all released.
  void Update(uint32_t buttons, double stickX, double stickY, Sink& sink);

 private:
  uint32_t held_ = 0;  // bit i: kActions[i]'s key is down
};

}  // namespace velmora
