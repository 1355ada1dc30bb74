#include "render/software_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <random>

#include "render/bmp.h"
#include "sheets/layout.h"
#include "testing/test_support.h"

namespace velmora {
namespace {

constexpr Pixel kPaper = Rgb(10, 20, 30);

// A sheet whose every pixel tells where it came from.
Surface CoordinateSheet(int32_t width, int32_t height, uint32_t tint = 0) {
  Surface sheet(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      sheet.At(x, y) = Rgb(x & 0xFF, y & 0xFF, (0x80 | (x >> 8)) ^ (tint & 0x7F));
    }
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
    for (Pixel& q : canvas.EditBackBuffer().pixels) q = p;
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
  Surface& sheet = canvas.EditSheet(Sheet::kHero);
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
  Surface& sheet = canvas.EditSheet(Sheet::kHero);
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

// The plain meaning of the two raster operations, pixel by pixel, against
// which the canvas's shortcuts (skipped copies, fused masked draws) are held.
struct ReferenceCanvas {
  Surface back{640, 480, kPaper};
  const Surface* sheet = nullptr;
  void Apply(int32_t dx, int32_t dy, int32_t w, int32_t h, int32_t sx, int32_t sy, int op) {
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        const int64_t bx = int64_t{dx} + x, by = int64_t{dy} + y;
        const int64_t px = int64_t{sx} + x, py = int64_t{sy} + y;
        if (bx < 0 || by < 0 || bx >= 640 || by >= 480) continue;
        if (px < 0 || py < 0 || px >= sheet->width || py >= sheet->height) continue;
        Pixel& d = back.At(static_cast<int32_t>(bx), static_cast<int32_t>(by));
        const Pixel s = sheet->At(static_cast<int32_t>(px), static_cast<int32_t>(py));
        d = op == 0 ? s : op == 1 ? (d & s) : (d | s);
      }
    }
  }
};

TEST(SoftwareCanvasShortcutsTest, RandomDrawsMatchThePlainRasterOperations) {
  std::mt19937 random(20261218);
  auto pick = [&](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  SoftwareCanvas canvas;
  for (Pixel& p : canvas.EditBackBuffer().pixels) p = kPaper;
  canvas.SetSheet(Sheet::kHero, CoordinateSheet(384, 480));
  canvas.SetSheet(Sheet::kScreen, CoordinateSheet(200, 100));
  canvas.SelectSheet(Sheet::kHero);
  ReferenceCanvas reference;
  reference.sheet = &canvas.sheet(Sheet::kHero);
  for (int step = 0; step < 3000; ++step) {
    SCOPED_TRACE(step);
    // Cell-aligned copies onto a few cells near a corner, from a few places,
    // repeat often: skipped copies get tested against every kind of write
    // in between, the edges of the frame among them.
    const bool aligned = pick(0, 2) != 0;
    const bool nearEnd = pick(0, 1) == 0;
    const int32_t w = aligned ? 32 * pick(1, 2) : pick(1, 70);
    const int32_t h = aligned ? 32 * pick(1, 2) : pick(1, 70);
    const int32_t dx = aligned ? 32 * (nearEnd ? pick(17, 20) : pick(-1, 2)) : pick(-40, 650);
    const int32_t dy = aligned ? 32 * (nearEnd ? pick(12, 15) : pick(-1, 2)) : pick(-40, 490);
    const int32_t sx = aligned ? 32 * pick(0, 1) : pick(-20, 390);
    const int32_t sy = aligned ? 32 * pick(0, 1) : pick(-20, 490);
    const int op = pick(0, 99);
    switch (op < 55 ? 0 : op < 80 ? 4 : op < 92 ? 6 : op < 95 ? 7 : op < 97 ? 8 : 9) {
      case 0:
        canvas.DrawOpaque(dx, dy, w, h, sx, sy);
        reference.Apply(dx, dy, w, h, sx, sy, 0);
        break;
      case 4: {
        const int32_t px = aligned ? 32 * pick(0, 2) : pick(-20, 390);
        const int32_t py = aligned ? 32 * pick(0, 2) : pick(-20, 490);
        canvas.DrawMasked(dx, dy, w, h, sx, sy, px, py);
        reference.Apply(dx, dy, w, h, sx, sy, 1);
        reference.Apply(dx, dy, w, h, px, py, 2);
        break;
      }
      case 6: {
        const Sheet which = pick(0, 1) == 0 ? Sheet::kHero : Sheet::kScreen;
        canvas.SelectSheet(which);
        reference.sheet = &canvas.sheet(which);
        break;
      }
      case 7:
        // The sheet's pixels change under the canvas.
        canvas.EditSheet(Sheet::kHero).At(pick(0, 95), pick(0, 95)) = Rgb(pick(0, 255), 7, 7);
        break;
      case 8:
        canvas.EditBackBuffer().At(pick(0, 639), pick(0, 479)) = Rgb(9, pick(0, 255), 9);
        reference.back = canvas.backBuffer();
        break;
      default:
        canvas.SetSheet(Sheet::kScreen,
                        CoordinateSheet(pick(100, 300), pick(50, 200), static_cast<uint32_t>(step)));
        if (reference.sheet != &canvas.sheet(Sheet::kHero)) reference.sheet = &canvas.sheet(Sheet::kScreen);
        break;
    }
    ASSERT_EQ(canvas.backBuffer().pixels, reference.back.pixels);
  }
}

// Frames of the shape the game draws (a backdrop, tiles, sprites that move
// and change, now and then a frame that differs throughout) against the
// plain raster operations, frame after frame: the canvas redraws only where
// a frame differs from the one before, and must still give every pixel of a
// full composition.
TEST(SoftwareCanvasShortcutsTest, RandomFramesMatchThePlainRasterOperations) {
  std::mt19937 random(20261219);
  auto pick = [&](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  SoftwareCanvas canvas;
  canvas.SetSheet(Sheet::kHero, CoordinateSheet(384, 480));
  canvas.SetSheet(Sheet::kScreen, CoordinateSheet(700, 500, 0x33));
  ReferenceCanvas reference;
  struct Draw {
    int kind;  // 0 opaque, 1 masked, 2 select
    Sheet sheet;
    int32_t a[8];
  };
  auto randomDraw = [&]() {
    Draw d{pick(0, 9) < 4 ? 0 : pick(0, 9) < 9 ? 1 : 2, pick(0, 1) == 0 ? Sheet::kHero : Sheet::kScreen, {}};
    const bool cell = pick(0, 1) == 0;
    d.a[2] = cell ? 32 : pick(1, 100);
    d.a[3] = cell ? 32 : pick(1, 100);
    d.a[0] = cell ? 32 * pick(-1, 20) : pick(-60, 650);
    d.a[1] = cell ? 32 * pick(-1, 15) : pick(-60, 490);
    for (int i = 4; i < 8; ++i) d.a[i] = pick(-20, i % 2 == 0 ? 420 : 490);
    return d;
  };
  std::vector<Draw> frame;
  for (int f = 0; f < 400; ++f) {
    SCOPED_TRACE(f);
    const int change = pick(0, 19);
    if (frame.empty() || change == 0) {
      // A new scene: a backdrop, a grid of tiles and a few sprites.
      frame.clear();
      frame.push_back({0, Sheet::kScreen, {0, 0, 640, 480, pick(0, 60), pick(0, 20)}});
      for (int i = 0; i < 30; ++i) {
        frame.push_back({0, Sheet::kHero, {32 * pick(0, 19), 32 * pick(0, 14), 32, 32, 32 * pick(0, 3), 0}});
      }
      for (int i = 0; i < 12; ++i) frame.push_back(randomDraw());
    } else {
      // Most frames: a few draws move, change, come or go.
      for (int n = pick(0, 4); n > 0; --n) {
        const size_t at = static_cast<size_t>(pick(0, static_cast<int32_t>(frame.size()) - 1));
        switch (pick(0, 4)) {
          case 0:
            frame[at].a[0] += pick(-3, 3);
            frame[at].a[1] += pick(-3, 3);
            break;
          case 1:
            frame[at].a[4] += pick(-1, 1) * 32;
            break;
          case 2:
            frame.insert(frame.begin() + static_cast<std::ptrdiff_t>(at), randomDraw());
            break;
          case 3:
            if (frame.size() > 1) frame.erase(frame.begin() + static_cast<std::ptrdiff_t>(at));
            break;
          default:
            std::swap(frame[at], frame[static_cast<size_t>(pick(0, static_cast<int32_t>(frame.size()) - 1))]);
            break;
        }
      }
    }
    if (pick(0, 29) == 0) {
      canvas.EditBackBuffer().At(pick(0, 639), pick(0, 479)) = Rgb(9, 9, pick(0, 255));
      reference.back = canvas.backBuffer();
    }
    if (pick(0, 29) == 0) {
      canvas.EditSheet(Sheet::kHero).At(pick(0, 383), pick(0, 479)) = Rgb(7, pick(0, 255), 7);
    }
    // Every draw a frame holds is made in each scene, some twice over.
    const int repeats = pick(0, 9) == 0 ? 2 : 1;
    for (int r = 0; r < repeats; ++r) {
      for (const Draw& d : frame) {
        const Surface& sheet = canvas.sheet(d.sheet);
        canvas.SelectSheet(d.sheet);
        reference.sheet = &sheet;
        if (d.kind == 0) {
          canvas.DrawOpaque(d.a[0], d.a[1], d.a[2], d.a[3], d.a[4], d.a[5]);
          reference.Apply(d.a[0], d.a[1], d.a[2], d.a[3], d.a[4], d.a[5], 0);
        } else if (d.kind == 1) {
          canvas.DrawMasked(d.a[0], d.a[1], d.a[2], d.a[3], d.a[4], d.a[5], d.a[6], d.a[7]);
          reference.Apply(d.a[0], d.a[1], d.a[2], d.a[3], d.a[4], d.a[5], 1);
          reference.Apply(d.a[0], d.a[1], d.a[2], d.a[3], d.a[6], d.a[7], 2);
        }
      }
    }
    // A frame is settled at its end, or when its pixels are looked at.
    if (pick(0, 3) != 0) canvas.EndFrame();
    if (pick(0, 2) != 0) {
      ASSERT_EQ(canvas.backBuffer().pixels, reference.back.pixels);
    }
  }
  ASSERT_EQ(canvas.backBuffer().pixels, reference.back.pixels);
}

// The draws of the runs the randomized test builds from inputs: a part's
// current draws, by its slot. Every change to them comes with a new
// version, so the same inputs always build the same draws, as the
// canvas may assume; the two builders differ by where they put them.
struct BuiltRunInputs {
  int32_t slot, version;
};
std::vector<std::vector<RunDraw>> builtRunDraws;

template <int32_t kShift>
size_t BuildShiftedRun(const BuiltRunInputs& in, RunDraw* draws) {
  const std::vector<RunDraw>& source = builtRunDraws.at(static_cast<size_t>(in.slot));
  const size_t count = std::min(source.size(), kMaxBuiltRunDraws);
  for (size_t i = 0; i < count; ++i) {
    draws[i] = source[i];
    draws[i].destX += kShift;
  }
  return count;
}

// Runs of draws (as the map and the panel hand them over, as draws or built
// from their inputs) mixed with single draws, frame after frame: a run the
// same as the last frame's takes the transfers made for it then, so every
// way its draws, its builder, its sheet, the sheets' sizes, its place among
// the runs or the frame around it may change is tried against the plain
// raster operations.
TEST(SoftwareCanvasShortcutsTest, RandomRunsMatchThePlainRasterOperations) {
  std::mt19937 random(20261220);
  auto pick = [&](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  SoftwareCanvas canvas;
  canvas.SetSheet(Sheet::kHero, CoordinateSheet(384, 480));
  canvas.SetSheet(Sheet::kScreen, CoordinateSheet(700, 500, 0x33));
  for (Pixel& p : canvas.EditBackBuffer().pixels) p = kPaper;
  ReferenceCanvas reference;
  auto randomDraw = [&]() {
    RunDraw d{};
    const bool cell = pick(0, 3) != 0;
    d.masked = pick(0, 2) == 0 ? 1 : 0;
    d.width = cell ? 32 : pick(-2, 90);
    d.height = cell ? 32 : pick(-2, 90);
    d.destX = cell ? 32 * pick(-1, 20) : pick(-60, 650);
    d.destY = cell ? 32 * pick(-1, 15) : pick(-60, 490);
    d.pictureX = cell ? 32 * pick(0, 3) : pick(-20, 420);
    d.pictureY = cell ? 32 * pick(0, 3) : pick(-20, 490);
    if (d.masked != 0) {
      d.maskX = cell ? 32 * pick(0, 3) : pick(-20, 420);
      d.maskY = cell ? 32 * pick(0, 3) : pick(-20, 490);
    }
    return d;
  };
  enum Mode { kOneByOne, kRun, kBuilt, kModes };
  struct Part {
    int32_t mode;
    Sheet sheet;
    std::vector<RunDraw> draws;
    // A built run: its slot in builtRunDraws, the version of its draws
    // there, and which builder shifts them how far.
    int32_t slot = 0, version = 0, shift = 0;
  };
  builtRunDraws.clear();
  auto randomPart = [&]() {
    Part part{pick(0, 3) == 0 ? kOneByOne : pick(0, 1) == 0 ? kRun : kBuilt,
              pick(0, 1) == 0 ? Sheet::kHero : Sheet::kScreen, {}};
    // Now and then a run too long to be kept, or one that fills the frame.
    const int32_t size = pick(0, 19) == 0 ? pick(400, 700) : pick(0, 40);
    for (int32_t i = 0; i < size; ++i) part.draws.push_back(randomDraw());
    part.slot = static_cast<int32_t>(builtRunDraws.size());
    builtRunDraws.emplace_back();
    part.shift = pick(0, 1);
    return part;
  };
  auto drawsOf = [&](Part& part) {
    if (part.mode != kBuilt) return part.draws;
    // What the builder makes of the part's draws: at most a full run, shifted.
    std::vector<RunDraw>& built = builtRunDraws[static_cast<size_t>(part.slot)];
    if (built.size() != part.draws.size() ||
        (!built.empty() && std::memcmp(built.data(), part.draws.data(), built.size() * sizeof(RunDraw)) != 0)) {
      built = part.draws;
      ++part.version;
    }
    std::vector<RunDraw> made(part.draws.begin(),
                              part.draws.begin() + static_cast<std::ptrdiff_t>(std::min(part.draws.size(), kMaxBuiltRunDraws)));
    for (RunDraw& d : made) d.destX += part.shift;
    return made;
  };
  auto apply = [&](const RunDraw& d) {
    if (d.masked != 0) {
      reference.Apply(d.destX, d.destY, d.width, d.height, d.maskX, d.maskY, 1);
      reference.Apply(d.destX, d.destY, d.width, d.height, d.pictureX, d.pictureY, 2);
    } else {
      reference.Apply(d.destX, d.destY, d.width, d.height, d.pictureX, d.pictureY, 0);
    }
  };
  std::vector<Part> parts;
  for (int f = 0; f < 500; ++f) {
    SCOPED_TRACE(f);
    if (parts.empty() || pick(0, 24) == 0) {
      parts.clear();
      for (int n = pick(1, 6); n > 0; --n) parts.push_back(randomPart());
    } else {
      for (int n = pick(0, 3); n > 0; --n) {
        Part& part = parts[static_cast<size_t>(pick(0, static_cast<int32_t>(parts.size()) - 1))];
        const int32_t size = static_cast<int32_t>(part.draws.size());
        switch (pick(0, 7)) {
          case 0:  // one draw moves
            if (size > 0) part.draws[static_cast<size_t>(pick(0, size - 1))].destX += pick(-3, 3);
            break;
          case 1:  // one draw shows another picture, or the other kind
            if (size > 0) {
              RunDraw& d = part.draws[static_cast<size_t>(pick(0, size - 1))];
              if (pick(0, 1) == 0) {
                d.pictureY += 32;
              } else {
                d.masked = 1 - d.masked;
                d.maskX = d.masked != 0 ? d.pictureX + 32 : 0;
                d.maskY = d.masked != 0 ? d.pictureY : 0;
              }
            }
            break;
          case 2:
            part.draws.push_back(randomDraw());
            break;
          case 3:
            if (size > 0) part.draws.erase(part.draws.begin() + pick(0, size - 1));
            break;
          case 4:  // the run is drawn from the other sheet
            part.sheet = part.sheet == Sheet::kHero ? Sheet::kScreen : Sheet::kHero;
            break;
          case 5:  // a run drawn another way: one by one, as draws, built
            part.mode = (part.mode + pick(1, kModes - 1)) % kModes;
            break;
          case 6:  // the same inputs handed to the other builder
            if (pick(0, 1) == 0) {
              part.shift = 1 - part.shift;
              break;
            }
            std::swap(part, parts[static_cast<size_t>(pick(0, static_cast<int32_t>(parts.size()) - 1))]);
            break;
          default:
            parts.insert(parts.begin() + pick(0, static_cast<int32_t>(parts.size())), randomPart());
            break;
        }
      }
    }
    switch (pick(0, 39)) {
      case 0:  // a sheet of another size: the same draws clip otherwise
        canvas.SetSheet(Sheet::kScreen, CoordinateSheet(pick(100, 700), pick(60, 500), static_cast<uint32_t>(f)));
        break;
      case 1: {  // a sheet resized in place
        Surface& hero = canvas.EditSheet(Sheet::kHero);
        hero = CoordinateSheet(pick(200, 384), pick(200, 480), static_cast<uint32_t>(f));
        break;
      }
      case 2:
        canvas.EditSheet(Sheet::kHero).At(pick(0, 100), pick(0, 100)) = Rgb(7, pick(0, 255), 7);
        break;
      case 3:
        canvas.EditBackBuffer().At(pick(0, 639), pick(0, 479)) = Rgb(9, 9, pick(0, 255));
        reference.back = canvas.backBuffer();
        break;
      default:
        break;
    }
    const int repeats = pick(0, 9) == 0 ? 2 : 1;
    for (int r = 0; r < repeats; ++r) {
      for (Part& part : parts) {
        canvas.SelectSheet(part.sheet);
        reference.sheet = &canvas.sheet(part.sheet);
        const std::vector<RunDraw> draws = drawsOf(part);
        const BuiltRunInputs inputs{part.slot, part.version};
        if (part.mode == kBuilt) {
          if (part.shift == 0) {
            DrawRunFrom<BuiltRunInputs, BuildShiftedRun<0>>(canvas, inputs);
          } else {
            DrawRunFrom<BuiltRunInputs, BuildShiftedRun<1>>(canvas, inputs);
          }
        } else if (part.mode == kRun) {
          canvas.DrawRun(draws.data(), draws.size());
        } else {
          for (const RunDraw& d : draws) canvas.DrawRun(&d, 1);
        }
        for (const RunDraw& d : draws) apply(d);
        // Looking at the pixels in the middle of a frame settles it there.
        if (pick(0, 49) == 0) {
          ASSERT_EQ(canvas.backBuffer().pixels, reference.back.pixels);
        }
      }
    }
    canvas.EndFrame();
    ASSERT_EQ(canvas.backBuffer().pixels, reference.back.pixels);
  }
}

TEST(CanvasRunsTest, ARunMakesTheDrawsOfItsRectanglesInOrder) {
  const SheetRect masked{"masked", 64, 32, 32, 16, 0, 96};
  const SheetRect opaque{"opaque", 10, 20, 30, 40, kNoMask, kNoMask};
  testing::DrawLog one, run;
  DrawRect(one, masked, 5, 6, 32, 1);
  DrawRect(one, opaque, -7, 8);
  const RunDraw draws[] = {PlaceRect(masked, 5, 6, 32, 1), PlaceRect(opaque, -7, 8)};
  run.DrawRun(draws, 2);
  const std::vector<testing::DrawCall> expected = {
      testing::Masked(Sheet::kScreen, {5, 6, 32, 16, 32, 97, 96, 33}),
      testing::Opaque(Sheet::kScreen, {-7, 8, 30, 40, 10, 20}),
  };
  EXPECT_EQ(one.calls, expected);
  EXPECT_EQ(run.calls, expected);
}

size_t BuildTwoFromTheirPlace(const int32_t (&place)[2], RunDraw* draws) {
  const SheetRect masked{"masked", 64, 32, 32, 16, 0, 96};
  const SheetRect opaque{"opaque", 10, 20, 30, 40, kNoMask, kNoMask};
  draws[0] = PlaceRect(masked, place[0], place[1], 32, 1);
  draws[1] = PlaceRect(opaque, -place[0], place[1] + 2);
  return 2;
}

TEST(CanvasRunsTest, ABuiltRunMakesTheDrawsItsBuilderWrites) {
  testing::DrawLog log;
  const int32_t place[2] = {5, 6};
  DrawRunFrom<int32_t[2], BuildTwoFromTheirPlace>(log, place);
  DrawRunFrom<int32_t[2], BuildTwoFromTheirPlace>(log, place);
  const testing::DrawCall first = testing::Masked(Sheet::kScreen, {5, 6, 32, 16, 32, 97, 96, 33});
  const testing::DrawCall second = testing::Opaque(Sheet::kScreen, {-5, 8, 30, 40, 10, 20});
  const std::vector<testing::DrawCall> expected = {first, second, first, second};
  EXPECT_EQ(log.calls, expected);
}

// Rows and their column blocks, as the canvas reports what it wrote.
std::vector<std::string> WrittenSpans(const SoftwareCanvas& canvas) {
  std::vector<std::string> spans;
  for (int32_t y = 0; y < 480; ++y) {
    canvas.written().Row(y).ForEachRun([&](int32_t x0, int32_t x1) {
      spans.push_back(std::to_string(y) + ":" + std::to_string(x0) + "-" + std::to_string(x1));
    });
  }
  return spans;
}

TEST(SoftwareCanvasShortcutsTest, WrittenSpansHoldOnlyWhatDrawsReallyWrote) {
  SoftwareCanvas canvas;
  canvas.SetSheet(Sheet::kHero, CoordinateSheet(384, 480));
  canvas.SelectSheet(Sheet::kHero);
  EXPECT_EQ(WrittenSpans(canvas).size(), 480u) << "a new canvas: every pixel is news";
  canvas.DrawOpaque(0, 0, 640, 480, 0, 0);
  canvas.EndFrame();
  canvas.ForgetWritten();
  canvas.DrawOpaque(0, 0, 640, 480, 0, 0);  // the same frame again: nothing to write
  canvas.EndFrame();
  EXPECT_TRUE(WrittenSpans(canvas).empty());

  // The frame changes in two places: a sprite comes and a tile is another.
  canvas.DrawOpaque(0, 0, 640, 480, 0, 0);
  canvas.DrawMasked(10, 100, 16, 2, 0, 0, 0, 32);
  canvas.DrawOpaque(600, 200, 32, 1, 64, 64);
  canvas.EndFrame();
  const std::vector<std::string> expected = {"100:8-32", "101:8-32", "200:600-632"};
  EXPECT_EQ(WrittenSpans(canvas), expected);

  // The sprite goes again: its pixels are drawn back, the tile stays.
  canvas.ForgetWritten();
  canvas.DrawOpaque(0, 0, 640, 480, 0, 0);
  canvas.DrawOpaque(600, 200, 32, 1, 64, 64);
  canvas.EndFrame();
  const std::vector<std::string> gone = {"100:8-32", "101:8-32"};
  EXPECT_EQ(WrittenSpans(canvas), gone);
}

TEST(LoadSheetsTest, MissingSheetsAreReportedAndDrawnAsACheckerboard) {
  SoftwareCanvas canvas;
  Surface hero(384, 480, Rgb(1, 2, 3));
  std::string error;
  const std::string dir = testing::ScratchDir() + "/sheets";
  ASSERT_EQ(system(("mkdir -p '" + dir + "'").c_str()), 0);
  ASSERT_TRUE(WriteBmp24File(dir + "/Tavrin.bmp", hero, error)) << error;

  const SheetReadings readings = LoadSheets(canvas, dir);
  EXPECT_EQ(CheckSheets(dir), readings) << "checking tells what loading tells";
  EXPECT_EQ(readings[0].problem, dir + "/op.bmp: No such file or directory");
  EXPECT_EQ(readings[0].size, PictureSize{}) << "a sheet that cannot be read has no size";
  EXPECT_EQ(readings[1].path, dir + "/Tavrin.bmp");
  EXPECT_EQ(readings[1].problem, "");
  EXPECT_EQ(readings[1].size, (PictureSize{384, 480}));
  EXPECT_NE(readings[2].problem.find(InfoOf(Sheet::kEnemy).fileName), std::string::npos);

  EXPECT_EQ(canvas.sheet(Sheet::kHero).At(100, 100), Rgb(1, 2, 3));
  const Surface& screen = canvas.sheet(Sheet::kScreen);
  EXPECT_EQ(screen.width, 1920);
  EXPECT_EQ(screen.height, 1440);
  EXPECT_EQ(screen.At(0, 0), Rgb(255, 0, 255));
  EXPECT_EQ(screen.At(8, 0), kBlack);
  EXPECT_EQ(screen.At(8, 8), Rgb(255, 0, 255));
  EXPECT_EQ(canvas.sheet(Sheet::kEnemy).width, 128);
}

// A few bytes of RLE8 that claim a picture of any size: headers, a palette
// of one colour, and the end-of-picture mark.
std::vector<uint8_t> TinyRleClaiming(int32_t width, int32_t height) {
  std::vector<uint8_t> out;
  auto put16 = [&](uint32_t v) {
    for (int i = 0; i < 2; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  const uint32_t pixelsAt = 14 + 40 + 4;
  out.push_back('B');
  out.push_back('M');
  put32(pixelsAt + 2);
  put32(0);
  put32(pixelsAt);
  put32(40);
  put32(static_cast<uint32_t>(width));
  put32(static_cast<uint32_t>(height));
  put16(1);
  put16(8);
  put32(1);  // RLE8
  put32(2);
  put32(0);
  put32(0);
  put32(1);
  put32(0);
  put32(0x0000FF00);  // the one colour
  out.push_back(0);
  out.push_back(1);   // end of picture
  return out;
}

TEST(LoadSheetsTest, AnRleSheetPastTheExpansionCapIsRefused) {
  const std::string dir = testing::ScratchDir() + "/big-sheets";
  ASSERT_EQ(system(("mkdir -p '" + dir + "'").c_str()), 0);
  auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen((dir + "/" + name).c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
  };
  // Sheets far larger than the game reads still load, one pixel wider or
  // taller than twice the largest; a few bytes claiming past 67,108,864
  // pixels do not.
  write("op.bmp", TinyRleClaiming(3841, 1440));
  write("Tavrin.bmp", TinyRleClaiming(8193, 8192));
  write(InfoOf(Sheet::kEnemy).fileName, TinyRleClaiming(3840, 2881));
  SoftwareCanvas canvas;
  const SheetReadings readings = LoadSheets(canvas, dir);
  EXPECT_EQ(readings[0].problem, "");
  EXPECT_EQ(readings[1].problem, dir + "/Tavrin.bmp: an RLE picture of 8193 x 8192 pixels is refused: compressed "
                                       "pictures are expanded to at most 67108864 pixels");
  EXPECT_EQ(readings[2].problem, "");
  EXPECT_EQ(readings[2].size, (PictureSize{3840, 2881}));
  EXPECT_EQ(canvas.sheet(Sheet::kScreen).width, 3841);
  EXPECT_EQ(canvas.sheet(Sheet::kEnemy).height, 2881);
  EXPECT_EQ(canvas.sheet(Sheet::kHero).width, 384) << "the placeholder of the hero sheet";
}

}  // namespace
}  // namespace velmora
