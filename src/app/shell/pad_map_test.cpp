/*
 * Checks the button table, the stick's direction and the pause chord, each as a plain call with no
 * pad attached.
 */
#include "app/shell/pad_map.h"

#include <gtest/gtest.h>

#include "app/shell/keys.h"

namespace velmora {
namespace {

TEST(PadMapTest, EachButtonIsOneOfTheGamesKeys) {
  struct Case {
    PadButton button;
    uint32_t key;
  };
  // The expected keys are written as numbers and letters rather than key:: names, so a changed
  // value in keys.h fails here too.
  const Case cases[] = {
      {PadButton::kA, 'Z'},     {PadButton::kB, 'X'},    {PadButton::kX, 'X'},    {PadButton::kY, 'C'},
      {PadButton::kStart, 32},  {PadButton::kUp, 38},    {PadButton::kDown, 40},  {PadButton::kLeft, 37},
      {PadButton::kRight, 39},  {PadButton::kBack, 0},   {PadButton::kOther, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyOfPadButton(c.button), c.key) << static_cast<int>(c.button);
}

TEST(PadMapTest, TheStickPointsAlongItsLongerAxisOutsideTheDeadZone) {
  // In SDL's and XInput's units, of 32767: the dead zone ends at 12000.
  struct Case {
    int x, y;
    uint32_t key;
  };
  // The cases sit one unit either side of the edge: 12000 is still centred, 12001 is not.
  const Case cases[] = {
      {0, 0, key::kNone},           {12000, 0, key::kNone},     {-12000, 12000, key::kNone},
      {12001, 0, key::kRight},      {-12001, 0, key::kLeft},    {0, 12001, key::kDown},
      {0, -12001, key::kUp},        {-32768, 0, key::kLeft},    {32767, 32767, key::kRight},  // a tie goes across
      {20000, -20001, key::kUp},    {-20001, 20000, key::kLeft}, {5000, 13000, key::kDown},
  };
  for (const Case& c : cases) {
    // Dividing by 32767.0 as kStickDeadZone does makes 12000 equal the limit exactly; -32768 comes
    // out slightly beyond -1 and must still point left.
    EXPECT_EQ(StickDirection(c.x / 32767.0, c.y / 32767.0), c.key) << c.x << "," << c.y;
  }
}

TEST(PadMapTest, StartWithBackHeldIsThePause) {
  EXPECT_TRUE(IsPadPause(PadButton::kStart, true));
  EXPECT_FALSE(IsPadPause(PadButton::kStart, false));
  EXPECT_FALSE(IsPadPause(PadButton::kA, true));
  EXPECT_FALSE(IsPadPause(PadButton::kBack, true));
}

}  // namespace
}  // namespace velmora
