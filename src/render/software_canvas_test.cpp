#include "render/software_canvas.h"

#include <gtest/gtest.h>

#include <climits>

#include "render/bmp.h"
#include "testing/test_support.h"

namespace velmora {
namespace {

constexpr Pixel kPaper = Rgb(10, 20, 30);

// A sheet whose every pixel tells where it came from.
Surface CoordinateSheet(int32_t width, int32_t height) {
  Surface sheet(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) sheet.At(x, y) = Rgb(x & 0xFF, y & 0xFF, 0x80 | (x >> 8));
  }
  return sheet;
}

class SoftwareCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas.SetSheet(Sheet::kHero, CoordinateSheet(384, 480));
    canvas.SelectSheet(Sheet::kHero);
    Fill(kPaper);
  }
  void Fill(Pixel p) {
    for (Pixel& q : canvas.backBuffer().pixels) q = p;
  }
  Pixel Back(int32_t x, int32_t y) const { return canvas.backBuffer().At(x, y); }
  int CountChanged() const {
    int changed = 0;
    for (Pixel p : canvas.backBuffer().pixels) changed += p != kPaper;
    return changed;
  }

  SoftwareCanvas canvas;
};

TEST_F(SoftwareCanvasTest, OpaqueCopyPutsTheSourceRectangleInPlace) {
  canvas.DrawOpaque(100, 50, 32, 16, 192, 32);
  EXPECT_EQ(Back(100, 50), canvas.sheet(Sheet::kHero).At(192, 32));
  EXPECT_EQ(Back(131, 65), canvas.sheet(Sheet::kHero).At(223, 47));
  EXPECT_EQ(Back(132, 50), kPaper);
  EXPECT_EQ(Back(100, 66), kPaper);
  EXPECT_EQ(CountChanged(), 32 * 16);
}

TEST_F(SoftwareCanvasTest, MaskedDrawAndsTheMaskThenOrsThePicture) {
  Surface& sheet = canvas.sheet(Sheet::kHero);
  // Mask at (0,0): black left half, white right half. Picture at (0,16):
  // a colour on the left, black on the right.
  constexpr Pixel kSprite = Rgb(200, 100, 50);
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 8; ++x) {
      sheet.At(x, y) = x < 4 ? kBlack : kWhite;
      sheet.At(x, 16 + y) = x < 4 ? kSprite : kBlack;
    }
  }
  canvas.DrawMasked(10, 10, 8, 8, 0, 0, 0, 16);
  EXPECT_EQ(Back(10, 10), kSprite);
  EXPECT_EQ(Back(13, 17), kSprite);
  EXPECT_EQ(Back(14, 10), kPaper) << "white mask and black picture leave the pixel";
  EXPECT_EQ(Back(17, 17), kPaper);
}

TEST_F(SoftwareCanvasTest, AMaskPartlyOffTheSheetStillLetsThePictureDrawInFull) {
  // The mask's last 18 columns lie beyond the sheet's right edge: only the
  // first 14 are ANDed, but the picture is ORed over all 32.
  Surface& sheet = canvas.sheet(Sheet::kHero);
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 32; ++x) sheet.At(x, 100 + y) = Rgb(0, 0, 0x40);
    for (int32_t x = 370; x < 384; ++x) sheet.At(x, 100 + y) = kBlack;
  }
  canvas.DrawMasked(0, 0, 32, 4, 370, 100, 0, 100);
  EXPECT_EQ(Back(0, 0), Rgb(0, 0, 0x40)) << "ANDed to black, then ORed";
  EXPECT_EQ(Back(13, 3), Rgb(0, 0, 0x40));
  EXPECT_EQ(Back(14, 0), kPaper | Rgb(0, 0, 0x40)) << "no mask there: ORed over the paper";
  EXPECT_EQ(Back(31, 3), kPaper | Rgb(0, 0, 0x40));
  EXPECT_EQ(Back(32, 0), kPaper);
}

TEST_F(SoftwareCanvasTest, ClipsDestinationOnEverySideWithoutWrapping) {
  struct ClipCase {
    int32_t x, y, w, h;
    int expectedChanged;
  };
  const ClipCase cases[] = {
      {-32, 100, 96, 96, 64 * 96},   // left edge: only columns 0..63
      {600, 100, 96, 10, 40 * 10},   // right edge
      {0, -10, 16, 16, 16 * 6},      // top edge
      {0, 470, 16, 16, 16 * 10},     // bottom: stops at row 479
      {640, 0, 16, 16, 0},           // wholly outside
      {-16, -16, 16, 16, 0},
      {0, 0, 0, 10, 0},              // empty and negative sizes
      {0, 0, -5, 10, 0},
      {INT_MAX - 4, INT_MAX - 4, 100, 100, 0},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0},
  };
  for (const ClipCase& c : cases) {
    Fill(kPaper);
    canvas.DrawOpaque(c.x, c.y, c.w, c.h, 0, 0);
    EXPECT_EQ(CountChanged(), c.expectedChanged) << c.x << "," << c.y << " " << c.w << "x" << c.h;
  }
  Fill(kPaper);
  canvas.DrawOpaque(-32, 100, 96, 1, 0, 0);
  EXPECT_EQ(Back(0, 100), canvas.sheet(Sheet::kHero).At(32, 0)) << "column 0 shows source column 32";
  EXPECT_EQ(Back(639, 99), kPaper) << "nothing wraps to the row above";
}

TEST_F(SoftwareCanvasTest, SourceOutsideTheSheetChangesNothingThere) {
  canvas.DrawOpaque(0, 0, 64, 64, 352, 464);  // 32 x 16 of it lies on the sheet
  EXPECT_EQ(CountChanged(), 32 * 16);
  EXPECT_EQ(Back(0, 0), canvas.sheet(Sheet::kHero).At(352, 464));
  EXPECT_EQ(Back(32, 0), kPaper);

  Fill(kPaper);
  canvas.DrawOpaque(10, 10, 20, 20, -10, -10);  // the top-left 10 x 10 is off the sheet
  EXPECT_EQ(CountChanged(), 10 * 10);
  EXPECT_EQ(Back(20, 20), canvas.sheet(Sheet::kHero).At(0, 0));

  Fill(kPaper);
  canvas.SelectSheet(Sheet::kEnemy);  // never loaded: no pixels at all
  canvas.DrawMasked(0, 0, 32, 32, 64, 0, 0, 0);
  EXPECT_EQ(CountChanged(), 0);
}

TEST_F(SoftwareCanvasTest, DigitsComeFromTheirGlyphsAndOutOfRangeDrawsNothing) {
  testing::DrawLog log;
  struct DigitCase {
    int32_t value;
    DigitSize size;
    std::vector<int32_t> expected;  // empty: nothing drawn
  };
  const DigitCase cases[] = {
      {0, DigitSize::kSmall, {5, 6, 16, 16, 400, 480}},
      {1, DigitSize::kSmall, {5, 6, 16, 16, 256, 480}},
      {9, DigitSize::kBig, {5, 6, 16, 32, 384, 496}},
      {5, DigitSize::kBig, {5, 6, 16, 32, 320, 496}},
      {10, DigitSize::kSmall, {}},
      {-1, DigitSize::kBig, {}},
  };
  for (const DigitCase& c : cases) {
    log.clear();
    DrawDigit(log, c.value, c.size, 5, 6);
    if (c.expected.empty()) {
      EXPECT_TRUE(log.calls.empty()) << c.value;
    } else {
      ASSERT_EQ(log.calls.size(), 1u) << c.value;
      EXPECT_EQ(log.calls[0].args, c.expected) << c.value;
    }
  }
}

TEST(LoadSheetsTest, MissingSheetsAreReportedAndDrawnAsACheckerboard) {
  SoftwareCanvas canvas;
  Surface hero(384, 480, Rgb(1, 2, 3));
  std::string error;
  const std::string dir = testing::ScratchDir() + "/sheets";
  ASSERT_EQ(system(("mkdir -p '" + dir + "'").c_str()), 0);
  ASSERT_TRUE(WriteBmp24File(dir + "/Tavrin.bmp", hero, error)) << error;

  const std::vector<std::string> problems = LoadSheets(canvas, dir);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], dir + "/op.bmp: No such file or directory");
  EXPECT_NE(problems[1].find(InfoOf(Sheet::kEnemy).fileName), std::string::npos);

  EXPECT_EQ(canvas.sheet(Sheet::kHero).At(100, 100), Rgb(1, 2, 3));
  const Surface& screen = canvas.sheet(Sheet::kScreen);
  EXPECT_EQ(screen.width, 1920);
  EXPECT_EQ(screen.height, 1440);
  EXPECT_EQ(screen.At(0, 0), Rgb(255, 0, 255));
  EXPECT_EQ(screen.At(8, 0), kBlack);
  EXPECT_EQ(screen.At(8, 8), Rgb(255, 0, 255));
  EXPECT_EQ(canvas.sheet(Sheet::kEnemy).width, 128);
}

}  // namespace
}  // namespace velmora
