/*
 * Checks when the small-sheet warning appears and its exact wording, first against a layout built
 * here and then against the game's own table of layouts.
 */
#include "app/shell/small_sheet.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(SmallSheetWarningTest, SaysASheetSmallerOnEitherSideAndNothingElse) {
  // The size in the warning comes from this layout, but the file name comes from the path
  // argument, so the expected lines show the folder D as well.
  const SheetLayout layout{"Tavrin.bmp", 384, 480, kHeroSheetRects, kHeroSheetRectCount};
  struct Case {
    const char* what;
    int32_t width, height;
    const char* said;
  };
  // 383 warns and 384 does not, which fixes the limit as inclusive; the taller row shows that
  // spare height does not make up for missing width.
  const Case cases[] = {
      {"narrower", 383, 480,
       "velmora: sheet D/Tavrin.bmp is 383 x 480 pixels, smaller than the 384 x 480 the game draws from; "
       "what lies outside it is not drawn"},
      {"shorter", 384, 240,
       "velmora: sheet D/Tavrin.bmp is 384 x 240 pixels, smaller than the 384 x 480 the game draws from; "
       "what lies outside it is not drawn"},
      {"both", 192, 240,
       "velmora: sheet D/Tavrin.bmp is 192 x 240 pixels, smaller than the 384 x 480 the game draws from; "
       "what lies outside it is not drawn"},
      {"narrower though taller", 100, 2000,
       "velmora: sheet D/Tavrin.bmp is 100 x 2000 pixels, smaller than the 384 x 480 the game draws from; "
       "what lies outside it is not drawn"},
      {"exactly the size", 384, 480, ""},
      {"wider", 385, 480, ""},
      {"larger", 768, 960, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SmallSheetWarning(layout, "D/Tavrin.bmp", c.width, c.height), c.said) << c.what;
  }
}

TEST(SmallSheetWarningTest, MeasuresEachSheetByItsOwnLayout) {
  // 384 x 480 holds the hero sheet's rectangles but not the screen sheet's.
  EXPECT_EQ(SmallSheetWarning(kSheetLayouts[1], "Tavrin.bmp", 384, 480), "");
  EXPECT_NE(SmallSheetWarning(kSheetLayouts[0], "op.bmp", 384, 480), "");
}

TEST(SmallSheetWarningTest, ShowsThePathEscaped) {
  // The escape byte must come out as the four visible characters \x1b, since a terminal would act
  // on the raw byte. A size of 1 x 1 makes sure there is a warning to look at.
  EXPECT_EQ(SmallSheetWarning(kSheetLayouts[1], "D\x1b[2J/Tavrin.bmp", 1, 1),
            "velmora: sheet D\\x1b[2J/Tavrin.bmp is 1 x 1 pixels, smaller than the 384 x 480 the game draws "
            "from; what lies outside it is not drawn");
}

}  // namespace
}  // namespace velmora
