#include "app/shell/frame_place.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(FramePlaceTest, FullscreenTakesTheLargestWholeScaleCentredOnBlack) {
  struct Case {
    int32_t width, height, scale, x, y;
  } cases[] = {
      {1280, 1024, 2, 0, 32},     // the width decides
      {2400, 1800, 3, 240, 180},  // room left on both sides
      {1920, 1080, 2, 320, 60},   // a wide screen: the height decides
      {1279, 1024, 1, 319, 272},  // one pixel short of twice the width
      {640, 480, 1, 0, 0},
      {600, 400, 1, 0, 0},        // smaller than the frame: its top-left part
      {10000, 10000, 8, 2440, 3080},
  };
  for (const Case& c : cases) {
    const FramePlace place = PlaceFrame(c.width, c.height, 640, 480, true, 1);
    EXPECT_EQ(place.scale, c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(place.x, c.x) << c.width << "x" << c.height;
    EXPECT_EQ(place.y, c.y) << c.width << "x" << c.height;
    EXPECT_EQ(place.border, kBlack);
  }
}

TEST(FramePlaceTest, AWindowKeepsItsScaleInTheCornerOnWhite) {
  // Also when the player made the window larger or smaller than the frame.
  for (int32_t width : {320, 1280, 3000}) {
    const FramePlace place = PlaceFrame(width, 900, 640, 480, false, 2);
    EXPECT_EQ(place.scale, 2);
    EXPECT_EQ(place.x, 0);
    EXPECT_EQ(place.y, 0);
    EXPECT_EQ(place.border, kWhite);
  }
}

TEST(FramePlaceTest, LargestScaleWithinAnArea) {
  EXPECT_EQ(LargestScaleWithin(1920, 1050, 640, 480), 2);
  EXPECT_EQ(LargestScaleWithin(1920, 1440, 640, 480), 3);
  EXPECT_EQ(LargestScaleWithin(639, 2000, 640, 480), 1);
  EXPECT_EQ(LargestScaleWithin(100000, 100000, 640, 480), kMaxScale);
  EXPECT_EQ(LargestScaleWithin(-5, 100, 640, 480), 1);
}

}  // namespace
}  // namespace velmora
