#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sheetgen/art.h"
#include "sheetgen/icons.h"
#include "sheetgen/sheets.h"

namespace sheetgen {
namespace {

const ArtSet& Art() {
  static const ArtSet art = [] {
    ArtSet loaded;
    std::string error;
    EXPECT_TRUE(LoadArtSet(VELMORA_SOURCE_DIR "/data/art", loaded, error)) << error;
    return loaded;
  }();
  return art;
}

uint32_t Little(const std::vector<uint8_t>& bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<size_t>(i)];
  return value;
}

// The small sizes are the standing hero, each art pixel a whole square; the
// badge sizes keep the corners clear and the hero, whole, in the middle.
TEST(IconTest, EverySizeIsTheHeroOnWholePixels) {
  const Surface hero = HeroFrame(Art(), "walk", "down", 0);
  for (int32_t size : kIconSizes) {
    SCOPED_TRACE(size);
    const Surface icon = DrawIcon(Art(), size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    EXPECT_EQ(icon.At(0, 0), kClear);
    EXPECT_EQ(icon.At(size - 1, size - 1), kClear);
    const int32_t scale = size < 48 ? size / 16 : size * 3 / 4 / 16;
    const int32_t offset = (size - 16 * scale) / 2;
    for (int32_t y = 0; y < 16 * scale; ++y) {
      for (int32_t x = 0; x < 16 * scale; ++x) {
        const Pixel art = hero.At(x / scale, y / scale);
        if (art != kClear) {
          ASSERT_EQ(icon.At(offset + x, offset + y), art) << x << "," << y;
        }
      }
    }
  }
}

// The directory names every image at its place; the small ones are 32-bit
// bitmaps of double height whose AND mask marks the clear corner, the
// 256-pixel one a PNG.
TEST(IconTest, IcoDirectoryMatchesItsImages) {
  std::vector<Surface> images;
  for (int32_t size : kIconSizes) images.push_back(DrawIcon(Art(), size));
  const std::vector<uint8_t> ico = EncodeIco(images);
  ASSERT_GE(ico.size(), 6u);
  EXPECT_EQ(Little(ico, 0, 2), 0u);
  EXPECT_EQ(Little(ico, 2, 2), 1u);
  ASSERT_EQ(Little(ico, 4, 2), images.size());
  size_t expectedOffset = 6 + 16 * images.size();
  for (size_t i = 0; i < images.size(); ++i) {
    SCOPED_TRACE(images[i].width);
    const size_t entry = 6 + 16 * i;
    const uint32_t size = static_cast<uint32_t>(images[i].width);
    EXPECT_EQ(ico[entry], size % 256);
    EXPECT_EQ(Little(ico, entry + 6, 2), 32u);
    const uint32_t bytes = Little(ico, entry + 8, 4);
    const uint32_t offset = Little(ico, entry + 12, 4);
    ASSERT_EQ(offset, expectedOffset);
    ASSERT_LE(offset + bytes, ico.size());
    expectedOffset += bytes;
    if (size == 256) {
      EXPECT_EQ(std::string(ico.begin() + offset + 1, ico.begin() + offset + 4), "PNG");
      continue;
    }
    EXPECT_EQ(Little(ico, offset, 4), 40u);
    EXPECT_EQ(Little(ico, offset + 8, 4), 2 * size);
    const uint32_t maskRow = (size + 31) / 32 * 4;
    ASSERT_EQ(bytes, 40 + size * size * 4 + maskRow * size);
    // Bottom-up rows: the last mask row is the top one; its first bit is the
    // clear top-left corner. The middle pixel is opaque.
    const size_t mask = offset + 40 + size * size * 4;
    EXPECT_TRUE(ico[mask + (size - 1) * maskRow] & 0x80);
    const size_t middle = offset + 40 + ((size / 2) * size + size / 2) * 4;
    EXPECT_EQ(ico[middle + 3], 0xFF);
  }
  EXPECT_EQ(expectedOffset, ico.size());
}

}  // namespace
}  // namespace sheetgen
