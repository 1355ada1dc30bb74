#include "app/shell/frame_place.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(FramePlaceTest, FullscreenTakesTheLargestWholeScaleCentredOnBlack) {
  struct Case {
    int32_t width, height, scale, shrink, x, y;
  } cases[] = {
      {1280, 1024, 2, 1, 0, 32},     // the width decides
      {2400, 1800, 3, 1, 240, 180},  // room left on both sides
      {1920, 1080, 2, 1, 320, 60},   // a wide screen: the height decides
      {1279, 1024, 1, 1, 319, 272},  // one pixel short of twice the width
      {640, 480, 1, 1, 0, 0},
      {10000, 10000, 8, 1, 2440, 3080},
      // Smaller than the frame: all of it, shrunk to 320 x 240 or less.
      {320, 240, 1, 2, 0, 0},
      {600, 400, 1, 2, 140, 80},
      {639, 480, 1, 2, 159, 120},
      {213, 160, 1, 3, 0, 0},        // 640 / 3 is 213 whole columns
      {200, 150, 1, 4, 20, 15},
  };
  for (const Case& c : cases) {
    const FramePlace place = PlaceFrame(c.width, c.height, 640, 480, true, 1);
    EXPECT_EQ(place.scale, c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(place.shrink, c.shrink) << c.width << "x" << c.height;
    EXPECT_EQ(place.x, c.x) << c.width << "x" << c.height;
    EXPECT_EQ(place.y, c.y) << c.width << "x" << c.height;
    EXPECT_EQ(place.border, kBlack);
  }
}

// Each shown pixel is the mean of its block, channel by channel; the column
// left over at the right edge is dropped.
TEST(FramePlaceTest, AShrunkFrameAveragesEachBlock) {
  Surface frame(5, 2);
  const Pixel top[5] = {Rgb(255, 0, 0), Rgb(0, 0, 0), Rgb(10, 20, 30), Rgb(10, 20, 30), kWhite};
  const Pixel bottom[5] = {Rgb(255, 0, 0), Rgb(0, 0, 3), Rgb(10, 20, 30), Rgb(14, 24, 34), kWhite};
  for (int32_t x = 0; x < 5; ++x) {
    frame.At(x, 0) = top[x];
    frame.At(x, 1) = bottom[x];
  }
  Surface shrunk(7, 7, kWhite);
  ShrinkFrame(frame, 2, shrunk);
  ASSERT_EQ(shrunk.width, 2);
  ASSERT_EQ(shrunk.height, 1);
  EXPECT_EQ(shrunk.At(0, 0), Rgb(127, 0, 0));   // (255 + 0 + 255 + 0) / 4, blue 3 / 4
  EXPECT_EQ(shrunk.At(1, 0), Rgb(11, 21, 31));  // (10 + 10 + 10 + 14) / 4 ...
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

// The Linux window, resized or maximised, places the frame as fullscreen does.
TEST(FramePlaceTest, AFittedWindowIsFilledByTheFrameAndAResizedOneNeverCrops) {
  struct Case {
    int32_t width, height, scale, x, y;
  } cases[] = {
      {1280, 960, 2, 0, 0},      // the window --scale 2 makes
      {1400, 1040, 2, 60, 40},   // enlarged a little: centred
      {1279, 960, 1, 319, 240},  // shrunk a pixel: scale 1 all of it, not a cropped 2
      {640, 480, 1, 0, 0},       // the smallest a window gets
  };
  for (const Case& c : cases) {
    const FramePlace place = FitFrame(c.width, c.height, 640, 480);
    EXPECT_EQ(place.scale, c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(place.x, c.x) << c.width << "x" << c.height;
    EXPECT_EQ(place.y, c.y) << c.width << "x" << c.height;
    EXPECT_EQ(place.border, kBlack);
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
