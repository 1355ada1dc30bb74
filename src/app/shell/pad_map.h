#pragma once
// Game pads as the keys they stand for, the same on every shell: the d-pad
// and the left stick walk, A swings the sword, B or X throws, Y drops a
// bomb, Start is Space, and Start pressed while Back is held pauses. Each
// press and release of a button is one key-down or key-up of its key, so
// the game cannot tell a pad from the keyboard and recordings stay plain key
// events. A platform folder names its pad's buttons in this vocabulary and
// gives the stick as a share of its travel.
#include <cstdint>

namespace velmora {

// The buttons of a pad in the common layout (Xbox names: A below, Y above).
enum class PadButton { kA, kB, kX, kY, kBack, kStart, kUp, kDown, kLeft, kRight, kOther };

// The key a button stands for; key::kNone for a button that is none.
uint32_t KeyOfPadButton(PadButton button);

// The stick's travel, of 1 (full tilt), inside which it counts as centred:
// 12000 of the 32767 that SDL and XInput report.
constexpr double kStickDeadZone = 12000.0 / 32767.0;

// The one arrow the left stick points to, along its longer axis, or
// key::kNone inside the dead zone; `x` and `y` are shares of the full
// travel from -1 to 1, y growing downwards.
uint32_t StickDirection(double x, double y);

// True when pressing `button` is the pad's pause (Start while Back is held):
// neither that press nor its release reaches the game.
constexpr bool IsPadPause(PadButton button, bool backHeld) { return button == PadButton::kStart && backHeld; }

}  // namespace velmora
