#include "app/web/gamepad.h"

#include <gtest/gtest.h>

#include <string>

#include "app/shell/keys.h"

namespace velmora {
namespace {

// The key events a pad update sends, as a recording writes them.
struct Events : PadKeys::Sink {
  std::string text;
  void PadKey(uint32_t virtualKey, bool down) override {
    text += (down ? "down " : "up ") + KeyName(virtualKey) + ";";
  }
  void PadPause() override { text += "pause;"; }
  std::string Take() { return std::exchange(text, std::string()); }
};

constexpr uint32_t Button(int n) { return 1u << n; }

TEST(PadKeysTest, ButtonsAreTheGamesKeysPressedAndReleasedOnce) {
  PadKeys pad;
  Events events;
  struct Step {
    uint32_t buttons;
    double x, y;
    const char* expected;
  };
  const Step steps[] = {
      {0, 0, 0, ""},
      {Button(pad_button::kStart), 0, 0, "down SPACE;"},
      {Button(pad_button::kStart), 0, 0, ""},  // held: no repeat
      {0, 0, 0, "up SPACE;"},
      {Button(pad_button::kA), 0, 0, "down Z;"},
      {Button(pad_button::kA) | Button(pad_button::kY), 0, 0, "down C;"},
      {0, 0, 0, "up Z;up C;"},
      // B and X both throw: each press is one, as two keys would be.
      {Button(pad_button::kB), 0, 0, "down X;"},
      {Button(pad_button::kB) | Button(pad_button::kX), 0, 0, "down X;"},
      {Button(pad_button::kX), 0, 0, "up X;"},
      {0, 0, 0, "up X;"},
      // The d-pad, and the stick past its dead zone along its longer axis.
      {Button(pad_button::kUp), 0, 0, "down UP;"},
      {Button(pad_button::kUp), 0, -0.9, "down UP;"},
      {0, 0, -0.9, "up UP;"},
      {0, 0.3, -0.35, "up UP;"},
      {0, 0.6, 0.4, "down RIGHT;"},
      // Rolling to the next direction: the old one is let go first, so the
      // new one walks.
      {0, 0.1, 0.7, "up RIGHT;down DOWN;"},
      {Button(pad_button::kLeft), 0, 0, "up DOWN;down LEFT;"},
      // Back alone is no key; Start with Back held pauses, and neither that
      // press nor its release reaches the game.
      {Button(pad_button::kBack), 0, 0, "up LEFT;"},
      {Button(pad_button::kBack) | Button(pad_button::kStart), 0, 0, "pause;"},
      {Button(pad_button::kBack), 0, 0, ""},
      {0, 0, 0, ""},
  };
  for (const Step& step : steps) {
    pad.Update(step.buttons, step.x, step.y, events);
    EXPECT_EQ(events.Take(), step.expected) << "buttons " << step.buttons << " stick " << step.x << "," << step.y;
  }
}

}  // namespace
}  // namespace velmora
