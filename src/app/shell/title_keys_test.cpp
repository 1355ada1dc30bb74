#include "app/shell/title_keys.h"

#include <gtest/gtest.h>

#include "app/shell/bitmap_font.h"

namespace velmora {
namespace {

TEST(TitleKeys, TheLinesShowTheKeysAsBoundNow) {
  EXPECT_EQ(TitleKeyLines({"UP", "DOWN", "LEFT", "RIGHT", "Z", "X", "C", "SPACE"}),
            (std::vector<std::string>{"ARROWS WALK  Z SWORD  X THROW  C BOMB", "SPACE START  P PAUSE  ESC MENU"}));
  EXPECT_EQ(TitleKeyLines({"W, UP", "S", "A", "D", "J", "K", "L", "RETURN"}),
            (std::vector<std::string>{"W/A/S/D WALK  J SWORD  K THROW  L BOMB", "RETURN START  P PAUSE  ESC MENU"}));
}

TEST(TitleKeys, TheStripRunsAlongTheTopOfTheFrame) {
  const TitleKeysPlace place = PlaceTitleKeys(100, 20, 640, 2);
  EXPECT_EQ(place.unit, 4);
  EXPECT_EQ(place.x, 100);
  EXPECT_EQ(place.y, 20);
  EXPECT_EQ(place.width, 1280);
  EXPECT_EQ(place.height, 23 * 4);  // two lines of 7, 3 between, 3 above and below
  // The longer line fits the frame at every scale.
  EXPECT_LE(TextColumns("W/A/S/D WALK  J SWORD  K THROW  L BOMB") * 2, 640);
}

}  // namespace
}  // namespace velmora
