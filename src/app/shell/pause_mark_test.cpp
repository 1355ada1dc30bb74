#include "app/shell/pause_mark.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace velmora {
namespace {

constexpr uint32_t kGrey = 0x00808080;

struct Target {
  std::vector<uint32_t> pixels;
  PixelTarget view;
  Target(int32_t width, int32_t height) : pixels(static_cast<size_t>(width * height), kGrey) {
    view.pixels = reinterpret_cast<uint8_t*>(pixels.data());
    view.width = width;
    view.height = height;
    view.pitch = width * 4;
  }
  uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y * view.width + x)]; }
};

TEST(PauseMarkTest, WhiteLettersOnBlackInsideItsRectangleOnly) {
  Target target(400, 300);
  const int32_t unit = 3;
  DrawPauseMark(target.view, 200, 150, unit);
  const MarkRect rect = PauseMarkRect(200, 150, unit);
  EXPECT_EQ(rect.width, kPauseMarkColumns * unit);
  EXPECT_EQ(rect.x, 200 - rect.width / 2);

  int white = 0;
  for (int32_t y = 0; y < 300; ++y) {
    for (int32_t x = 0; x < 400; ++x) {
      const bool inside = x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
      const uint32_t p = target.At(x, y);
      if (!inside) {
        ASSERT_EQ(p, kGrey) << x << "," << y;
      } else {
        ASSERT_TRUE(p == kBlack || p == kWhite) << x << "," << y;
        white += p == kWhite;
      }
    }
  }
  // The P's top row is four lit pixels and one dark one; the margin is dark.
  const int32_t left = rect.x + 2 * unit;
  const int32_t top = rect.y + 2 * unit;
  EXPECT_EQ(target.At(left, top), kWhite);
  EXPECT_EQ(target.At(left + 3 * unit + unit - 1, top + unit - 1), kWhite);
  EXPECT_EQ(target.At(left + 4 * unit, top), kBlack);
  EXPECT_EQ(target.At(left - 1, top), kBlack);
  EXPECT_GT(white, 0);
  EXPECT_LT(white, rect.width * rect.height / 2);
}

TEST(PauseMarkTest, ClippedAtEveryEdgeOfASmallTarget) {
  // The mark is wider and taller than the target: it fills it and writes
  // nothing beyond (the sanitizer build would see a stray write).
  Target target(50, 20);
  DrawPauseMark(target.view, 25, 10, 4);
  for (uint32_t p : target.pixels) EXPECT_TRUE(p == kBlack || p == kWhite);
  Target corner(50, 20);
  DrawPauseMark(corner.view, 0, 0, 2);
  EXPECT_EQ(corner.At(49, 19), kGrey);
  EXPECT_EQ(corner.At(0, 0), kBlack) << "the gap after the U, in the mark's lower right quarter";
}

}  // namespace
}  // namespace velmora
