/*
 * Checks the bitmap font by drawing into a small 32-bit buffer and reading it back as rows of '#'
 * and '.'. The buffer starts filled with 0x12345678, which is neither the white nor the black
 * drawn here, so untouched pixels can be told from written ones.
 */
#include "app/shell/bitmap_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

// A 32-bit target of `width` x `height`, red in the top byte.
struct Pixels {
  // The target points into data's storage, so a copied Pixels would still draw into the first
  // one's buffer.
  Pixels(int32_t width, int32_t height) : data(static_cast<size_t>(width * height), 0x12345678u) {
    target.pixels = reinterpret_cast<uint8_t*>(data.data());
    target.width = width;
    target.height = height;
    target.pitch = width * 4;
    target.layout.bytesPerPixel = 4;
    target.layout.redShift = 16;
    target.layout.greenShift = 8;
    target.layout.blueShift = 0;
  }
  // Unchecked, so x and y must lie inside; rows have no padding, which lets the width serve as the
  // stride.
  uint32_t at(int32_t x, int32_t y) const { return data[static_cast<size_t>(y * target.width + x)]; }
  // The picture as rows of '#' (white) and '.' (anything else).
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int32_t y = 0; y < target.height; ++y) {
      std::string row;
      for (int32_t x = 0; x < target.width; ++x) row += at(x, y) == 0xFFFFFFu ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }
  std::vector<uint32_t> data;
  PixelTarget target;
};

TEST(BitmapFont, LettersAreDrawnFromTheirRowsWithAGapBetween) {
  // Two letters take 2 x 6 - 1 = 11 columns, which leaves column 11 unlit for the last check.
  Pixels pixels(12, 7);
  DrawText(pixels.target, 0, 0, 1, "Hi", kWhite);  // lower case as capitals
  EXPECT_EQ(pixels.Rows(), (std::vector<std::string>{
                               "#...#..###..",
                               "#...#...#...",
                               "#...#...#...",
                               "#####...#...",
                               "#...#...#...",
                               "#...#...#...",
                               "#...#..###..",
                           }));
  EXPECT_EQ(pixels.at(11, 0), 0x12345678u) << "unlit pixels are left as they were";
}

TEST(BitmapFont, AUnitMagnifiesAndTheTargetClips) {
  Pixels pixels(4, 4);
  // Font column 2 lands at x = -4 + 2 x 2 = 0 and fills pixels 0 and 1; the columns before it fall
  // off the left edge, and only two font rows fit the height.
  DrawText(pixels.target, -4, 0, 2, "1", kWhite);  // its stem at font column 2
  EXPECT_EQ(pixels.Rows(), (std::vector<std::string>{"##..", "##..", "##..", "##.."}));
  // Of this 10 x 10 rectangle only the corner pixel lies inside the target.
  FillRect(pixels.target, 3, 3, 10, 10, kBlack);
  EXPECT_EQ(pixels.at(3, 3), 0u);
  EXPECT_EQ(pixels.at(1, 3), 0xFFFFFFu);
}

TEST(BitmapFont, EveryCharacterTheShellWritesHasAGlyph) {
  const std::string written = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,:-/()<>'!?+=%[]";
  for (char c : written) EXPECT_TRUE(HasGlyph(c)) << c;
  EXPECT_FALSE(HasGlyph('~'));
  EXPECT_EQ(GlyphRows('~')[0], 0x1F) << "a missing glyph is a box";
  // Three letters of 6 columns, less the gap after the last: 3 x 6 - 1 = 17.
  EXPECT_EQ(TextColumns("ESC"), 17);
  EXPECT_EQ(TextColumns(""), 0);
}

}  // namespace
}  // namespace velmora
