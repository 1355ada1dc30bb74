/*
 * Checks that HeroIcon combines colour and mask pixel by pixel, on a sheet painted here so that no
 * image file is needed, and gives an empty icon for sheets it must refuse.
 */
#include "app/shell/hero_icon.h"

#include <gtest/gtest.h>

#include "render/software_canvas.h"

namespace velmora {
namespace {

TEST(HeroIconTest, TheHerosPixelsWhereHisMaskCoversTransparentElsewhere) {
  Surface sheet(kHeroSheetWidth, kHeroSheetHeight, kWhite);
  const SheetRect& hero = kHeroSheetRects[0];
  for (int32_t y = 0; y < hero.height; ++y) {
    for (int32_t x = 0; x < hero.width; ++x) {
      // The colour holds its own x and y, so a pixel copied from the wrong place shows up.
      sheet.At(hero.x + x, hero.y + y) = Rgb(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 7);
      // The mask covers a square in the middle, and one corner.
      const bool covers = (x >= 8 && x < 24 && y >= 4 && y < 28) || (x == 0 && y == 0);
      // The square is symmetric but the lone corner is not, so a mask read mirrored or upside down
      // would fail.
      sheet.At(hero.maskX + x, hero.maskY + y) = covers ? kBlack : kWhite;
    }
  }
  const Icon icon = HeroIcon(sheet);
  ASSERT_EQ(icon.width, 32);
  ASSERT_EQ(icon.height, 32);
  ASSERT_EQ(icon.argb.size(), 32u * 32u);
  for (int32_t y = 0; y < 32; ++y) {
    for (int32_t x = 0; x < 32; ++x) {
      const bool covers = (x >= 8 && x < 24 && y >= 4 && y < 28) || (x == 0 && y == 0);
      const uint32_t expected = covers ? 0xFF000000u | Rgb(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 7) : 0u;
      ASSERT_EQ(icon.argb[static_cast<size_t>(y * 32 + x)], expected) << x << "," << y;
    }
  }
}

TEST(HeroIconTest, NoIconFromASheetOfAnotherLayout) {
  EXPECT_TRUE(HeroIcon(Surface{}).argb.empty());
  // One row too few is enough for a refusal.
  EXPECT_TRUE(HeroIcon(Surface(kHeroSheetWidth, kHeroSheetHeight - 1)).argb.empty());
  EXPECT_TRUE(HeroIcon(MissingSheetPattern(Sheet::kHero)).argb.empty());
}

}  // namespace
}  // namespace velmora
