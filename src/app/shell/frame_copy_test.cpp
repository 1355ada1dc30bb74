/*
 * Checks the frame copying against windows held in plain memory, with no window system. The first
 * group of tests paints one frame through the helper Show, which uses a new presenter, and reads
 * back scaling, clipping and pixel formats. The second keeps one presenter over several calls: the
 * first call is a whole copy, and the later ones compare and return only what changed. The random
 * test joins the two, taking a fresh whole copy as the reference for what the incremental calls
 * must leave behind.
 */
#include "app/shell/frame_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace velmora {
namespace {

// Window memory with a few bytes of padding after each row, filled with a
// byte no pixel of these tests encodes to.
struct Window {
  static constexpr uint8_t kJunk = 0xA5;
  std::vector<uint8_t> memory;
  PixelTarget target;

  Window(int32_t width, int32_t height, PixelLayout layout) {
    target.width = width;
    target.height = height;
    target.layout = layout;
    // The odd padding puts rows off 4-byte boundaries: five pixels of four bytes give a pitch of
    // 23. Code that took the pitch for width times bytes, or needed aligned rows, would show up
    // here.
    target.pitch = width * layout.bytesPerPixel + 3;
    memory.assign(static_cast<size_t>(target.pitch) * static_cast<size_t>(height), kJunk);
    // Points into this Window's own vector, so a Window is used in place: it is not copied, and
    // its memory is not resized.
    target.pixels = memory.data();
  }
  const uint8_t* At(int32_t x, int32_t y) const {
    return memory.data() + static_cast<size_t>(y) * static_cast<size_t>(target.pitch) +
           static_cast<size_t>(x) * static_cast<size_t>(target.layout.bytesPerPixel);
  }
  // For four-byte layouts only. The copy through memcpy is needed because the pixel may lie on an
  // odd address.
  uint32_t Pixel4(int32_t x, int32_t y) const {
    uint32_t v = 0;
    std::memcpy(&v, At(x, y), 4);
    return v;
  }
  // Finds writes that run past the right edge by up to three bytes, which a comparison of visible
  // pixels would miss.
  bool PaddingUntouched() const {
    const int32_t used = target.width * target.layout.bytesPerPixel;
    for (int32_t y = 0; y < target.height; ++y) {
      for (int32_t i = used; i < target.pitch; ++i) {
        if (memory[static_cast<size_t>(y) * static_cast<size_t>(target.pitch) + static_cast<size_t>(i)] != kJunk) {
          return false;
        }
      }
    }
    return true;
  }
};

// Not the frame's order, so a presenter given this layout compares with its own copy of the frame
// instead of the window's pixels.
PixelLayout Rgb565() {
  PixelLayout rgb565;
  rgb565.bytesPerPixel = 2;
  rgb565.redShift = 11;
  rgb565.greenShift = 5;
  rgb565.blueShift = 0;
  rgb565.redLoss = 3;
  rgb565.greenLoss = 2;
  rgb565.blueLoss = 3;
  return rgb565;
}

// A 3x2 frame of six different colours.
Surface SmallFrame() {
  Surface frame(3, 2);
  const Pixel colours[6] = {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x010203};
  for (int i = 0; i < 6; ++i) frame.pixels[static_cast<size_t>(i)] = colours[i];
  return frame;
}

// Needs no frame size, since the presenter clips the spans to the columns and rows it shows.
RowSpans AllWritten() {
  RowSpans all;
  all.AddAll();
  return all;
}

// The new presenter starts stale and so copies the whole frame. It leaves the border alone, which
// is why FillOutsideFrame has to paint that part.
void Show(const Surface& frame, int32_t scale, Window& window) {
  FramePresenter presenter;
  FillOutsideFrame(frame, scale, kWhite, window.target);
  presenter.Show(frame, AllWritten(), scale, window.target);
}

TEST(FrameCopyTest, TheFrameInTheTopLeftCornerAndWhiteAroundIt) {
  const Surface frame = SmallFrame();
  Window window(5, 4, PixelLayout{});
  Show(frame, 1, window);
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 5; ++x) {
      const Pixel want = x < 3 && y < 2 ? frame.At(x, y) : kWhite;
      EXPECT_EQ(window.Pixel4(x, y), want) << x << "," << y;
    }
  }
  EXPECT_TRUE(window.PaddingUntouched());
}

TEST(FrameCopyTest, WholePixelScaling) {
  const Surface frame = SmallFrame();
  // At scale 2 the 3x2 frame covers 6x4, which leaves one column and one row of white.
  Window window(7, 5, PixelLayout{});
  Show(frame, 2, window);
  for (int32_t y = 0; y < 5; ++y) {
    for (int32_t x = 0; x < 7; ++x) {
      const Pixel want = x < 6 && y < 4 ? frame.At(x / 2, y / 2) : kWhite;
      EXPECT_EQ(window.Pixel4(x, y), want) << x << "," << y;
    }
  }
  EXPECT_TRUE(window.PaddingUntouched());
}

TEST(FrameCopyTest, AWindowSmallerThanTheFrameShowsItsCorner) {
  const Surface frame = SmallFrame();
  Window window(2, 1, PixelLayout{});
  Show(frame, 1, window);
  EXPECT_EQ(window.Pixel4(0, 0), frame.At(0, 0));
  EXPECT_EQ(window.Pixel4(1, 0), frame.At(1, 0));
  EXPECT_TRUE(window.PaddingUntouched());

  // The window cuts the second block: five columns at scale 3 are one whole block and two columns
  // of the next. Pixel (4, 2) is in the last column shown and belongs to frame pixel (1, 0).
  Window scaled(5, 3, PixelLayout{});
  Show(frame, 3, scaled);
  EXPECT_EQ(scaled.Pixel4(4, 2), frame.At(1, 0));
  EXPECT_TRUE(scaled.PaddingUntouched());
}

TEST(FrameCopyTest, OtherPixelFormats) {
  Surface frame(2, 1);
  frame.pixels = {0xFF8040, kWhite};

  PixelLayout abgr;  // red in the low byte, with an alpha channel
  abgr.redShift = 0;
  abgr.blueShift = 16;
  abgr.opaqueBits = 0xFF000000;
  Window a(2, 1, abgr);
  Show(frame, 1, a);
  EXPECT_EQ(a.Pixel4(0, 0), 0xFF4080FFu);
  EXPECT_EQ(a.Pixel4(1, 0), 0xFFFFFFFFu);

  Window b(3, 1, Rgb565());
  Show(frame, 1, b);
  uint16_t v = 0;
  std::memcpy(&v, b.At(0, 0), 2);
  // Red 0xFF >> 3 is 31, at bit 11 0xF800; green 0x80 >> 2 is 32, at bit 5 0x0400; blue 0x40 >> 3
  // is 8. Together they make 0xFC08.
  EXPECT_EQ(v, 0xFC08);
  std::memcpy(&v, b.At(2, 0), 2);
  EXPECT_EQ(v, 0xFFFF) << "white outside the frame";
  EXPECT_TRUE(b.PaddingUntouched());

  PixelLayout bgr24;  // three bytes, blue first in memory
  bgr24.bytesPerPixel = 3;
  Window c(2, 1, bgr24);
  Show(frame, 1, c);
  // Pixels are native-endian integers, so blue comes first in memory only on a little-endian
  // machine. The white pixel further down has the same bytes in either order.
  const uint16_t probe = 1;
  uint8_t littleEndian = 0;
  std::memcpy(&littleEndian, &probe, 1);
  if (littleEndian == 1) {
    EXPECT_EQ(c.At(0, 0)[0], 0x40);
    EXPECT_EQ(c.At(0, 0)[1], 0x80);
    EXPECT_EQ(c.At(0, 0)[2], 0xFF);
  }
  EXPECT_EQ(c.At(1, 0)[0], 0xFF);
  EXPECT_TRUE(c.PaddingUntouched());
}

// Sorted, so that a test does not depend on the order in which rectangles are closed. The order is
// that of text: an expected list must put "10,0" before "2,0".
std::vector<std::string> Rects(const std::vector<WindowRect>& rects) {
  std::vector<std::string> out;
  for (const WindowRect& r : rects) {
    out.push_back(std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
                  std::to_string(r.h));
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(FramePresenterTest, SendsOnlyThePixelsThatChanged) {
  Surface frame(40, 40, 0x123456);
  Window window(40, 40, PixelLayout{});
  FramePresenter presenter;
  const RowSpans all = AllWritten();
  EXPECT_EQ(Rects(presenter.Show(frame, all, 1, window.target)), std::vector<std::string>{"0,0 40x40"})
      << "the first frame goes whole";
  EXPECT_TRUE(presenter.Show(frame, all, 1, window.target).empty()) << "the window shows this frame";

  // Row 5 is closed before row 35 is joined. The pixels at (30, 35) and (31, 36) share a rectangle
  // because the grown one has area 4 against 2 apart, and 4 * 4 is within 5 * 2 + 4 * 4.
  frame.At(1, 5) = 0x000001;
  frame.At(3, 5) = 0x000002;  // one span with the pixel between them
  frame.At(30, 35) = 0x000003;
  frame.At(31, 36) = 0x000004;  // the next row, close by: the same rectangle
  const std::vector<std::string> expected = {"1,5 3x1", "30,35 2x2"};
  EXPECT_EQ(Rects(presenter.Show(frame, all, 1, window.target)), expected);
  EXPECT_EQ(window.Pixel4(1, 5), 0x000001u);
  EXPECT_EQ(window.Pixel4(31, 36), 0x000004u);
  EXPECT_EQ(window.Pixel4(0, 5), 0x123456u);
  EXPECT_EQ(presenter.pixelsChanged(), 4) << "the pixels between changed ones are sent, not counted";

  // Pixels the canvas did not write are not looked at.
  frame.At(2, 7) = 0x000005;  // written
  // Column 20 is outside the columns reported as written for row 9, so the window keeps the old
  // pixel until a whole copy.
  frame.At(20, 9) = 0x000006;  // changed behind the canvas's back
  RowSpans written;
  written.Add(0, 7, 8, 8);
  written.Add(0, 9, 8, 10);  // written again with the same pixels
  EXPECT_EQ(Rects(presenter.Show(frame, written, 1, window.target)), std::vector<std::string>{"2,7 1x1"});
  EXPECT_EQ(window.Pixel4(20, 9), 0x123456u);
  EXPECT_EQ(presenter.pixelsChanged(), 5);

  // A stale presenter ignores the written spans, which is how the pixel at (20, 9) gets to the
  // window at last.
  presenter.Invalidate();
  EXPECT_EQ(Rects(presenter.Show(frame, written, 1, window.target)), std::vector<std::string>{"0,0 40x40"});
  EXPECT_EQ(window.Pixel4(20, 9), 0x000006u) << "a whole copy writes every pixel";
  EXPECT_EQ(presenter.pixelsChanged(), 5) << "whole copies are not counted";
}

TEST(FramePresenterTest, AChangedPixelIsAScaledBlockInTheWindowsFormat) {
  Surface frame(4, 3, 0x202020);
  PixelLayout abgr;
  abgr.redShift = 0;
  abgr.blueShift = 16;
  Window window(12, 9, abgr);
  FramePresenter presenter;
  const RowSpans all = AllWritten();
  presenter.Show(frame, all, 3, window.target);
  // Blue moves to bit 16 in this layout, so the window must hold 0xFF0000. Frame pixel (1, 1) at
  // scale 3 is the block from (3, 3) to (5, 5).
  frame.At(1, 1) = 0x0000FF;
  EXPECT_EQ(Rects(presenter.Show(frame, all, 3, window.target)), std::vector<std::string>{"3,3 3x3"});
  for (int32_t y = 0; y < 9; ++y) {
    for (int32_t x = 0; x < 12; ++x) {
      const uint32_t want = x / 3 == 1 && y / 3 == 1 ? 0xFF0000u : 0x202020u;
      EXPECT_EQ(window.Pixel4(x, y), want) << x << "," << y;
    }
  }
  EXPECT_TRUE(window.PaddingUntouched());
}

// A window whose pixels are the frame's own is its own record of what it
// shows: a pixel drawn over it (as a mark is) where the canvas writes again
// is put back and sent, though the frame did not change there.
TEST(FramePresenterTest, AWindowInTheFramesOrderIsComparedWithItsOwnPixels) {
  Surface frame(40, 40, 0x123456);
  PixelLayout xrgb;
  xrgb.opaqueBits = 0xFF000000;
  Window window(80, 80, xrgb);
  FramePresenter presenter;
  presenter.Show(frame, AllWritten(), 2, window.target);
  // Both marks fall in the block of frame pixel (10, 10), but only the top-left pixel of a block
  // is compared. The mark at (20, 20) is what gets noticed; the one at (21, 21) goes because the
  // block is rewritten whole.
  const uint32_t mark = 0xFF00FF00;
  std::memcpy(window.target.pixels + 21 * window.target.pitch + 21 * 4, &mark, 4);
  std::memcpy(window.target.pixels + 20 * window.target.pitch + 20 * 4, &mark, 4);
  RowSpans written;
  written.Add(8, 10, 16, 11);
  EXPECT_EQ(Rects(presenter.Show(frame, written, 2, window.target)), std::vector<std::string>{"20,20 2x2"});
  EXPECT_EQ(window.Pixel4(20, 20), 0xFF123456u);
  EXPECT_EQ(window.Pixel4(21, 21), 0xFF123456u) << "the whole block is written again";
  EXPECT_TRUE(window.PaddingUntouched());
}

// Random changes at every scale and in three formats: after each frame the
// window shows exactly the scaled frame, every window pixel that changed
// lies in a rectangle sent, and not many are sent that did not.
TEST(FramePresenterTest, RandomFramesLeaveTheWindowShowingExactlyTheFrame) {
  // The fixed seed makes a failing step come up again on the next run with the same standard
  // library.
  std::mt19937 random(1214);
  auto pick = [&](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  PixelLayout xrgb;
  xrgb.opaqueBits = 0xFF000000;
  // The first two are compared in the window's own pixels, without and with alpha bits to mask;
  // the third goes through the kept copy.
  const PixelLayout layouts[] = {PixelLayout{}, xrgb, Rgb565()};
  for (const PixelLayout& layout : layouts) {
    for (int32_t scale = 1; scale <= 4; ++scale) {
      SCOPED_TRACE("scale " + std::to_string(scale) + ", " + std::to_string(layout.bytesPerPixel) + " bytes");
      Surface frame(160, 120, 0x405060);
      // One column and one row of the scaled frame fall off the window.
      Window window(160 * scale - 1, 120 * scale - 2, layout);
      Window expected(window.target.width, window.target.height, layout);
      FramePresenter presenter;
      // This whole copy ends the stale state, so every step below takes the comparing path.
      presenter.Show(frame, AllWritten(), scale, window.target);
      for (int step = 0; step < 40; ++step) {
        // Taken before the presenter writes, to tell afterwards which window pixels really
        // changed.
        const std::vector<uint8_t> before = window.memory;
        RowSpans written;
        for (int n = pick(0, 12); n > 0; --n) {
          // The corners reach at most 150 + 10 and 110 + 10, which keeps every rectangle inside
          // the 160x120 frame.
          const int32_t x0 = pick(0, 150), y0 = pick(0, 110);
          const int32_t x1 = x0 + pick(1, 10), y1 = y0 + pick(1, 10);
          for (int32_t y = y0; y < y1; ++y) {
            for (int32_t x = x0; x < x1; ++x) {
              // About a third of the pixels are left as they were, so spans reported as written
              // also hold unchanged pixels.
              if (pick(0, 2) != 0) frame.At(x, y) = static_cast<Pixel>(pick(0, 0xFFFFFF));
            }
          }
          // Every pixel set above must be covered here, since the presenter does not look outside
          // the written spans.
          written.Add(x0, y0, x1, y1);
        }
        const std::vector<WindowRect> rects = presenter.Show(frame, written, scale, window.target);
        ASSERT_LE(rects.size(), FramePresenter::kMaxRects);
        // Repaints the reference whole at each step, through a presenter of its own that shares no
        // state with the one under test.
        Show(frame, scale, expected);
        for (int32_t y = 0; y < window.target.height; ++y) {
          ASSERT_EQ(std::memcmp(window.At(0, y), expected.At(0, y),
                                static_cast<size_t>(window.target.width * layout.bytesPerPixel)), 0)
              << "row " << y << ", step " << step;
        }
        // Both count window pixels, and overlapping rectangles count twice in sent. The limit
        // below rules out sending the whole window: twelve 10x10 rectangles change at most 1200
        // frame pixels, which at scale 1 allows 8 * 1200 + 1024 = 10624, against 159 * 118 = 18762
        // in the window.
        int64_t changed = 0, sent = 0;
        for (const WindowRect& r : rects) sent += int64_t{r.w} * r.h;
        for (int32_t y = 0; y < window.target.height; ++y) {
          for (int32_t x = 0; x < window.target.width; ++x) {
            const size_t at = static_cast<size_t>(window.At(x, y) - window.memory.data());
            // Compares encoded bytes, not frame colours. In the two-byte format blue 0x60 and 0x61
            // both become 12, so such a change may be sent without counting as changed.
            if (std::memcmp(&before[at], &window.memory[at], static_cast<size_t>(layout.bytesPerPixel)) == 0) {
              continue;
            }
            ++changed;
            const bool inside = std::any_of(rects.begin(), rects.end(), [&](const WindowRect& r) {
              return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            });
            ASSERT_TRUE(inside) << x << "," << y << ", step " << step;
          }
        }
        // Never whole bands of rows: rectangles hug what changed.
        EXPECT_LE(sent, 8 * changed + 1024 * scale * scale) << "step " << step;
      }
    }
  }
}

}  // namespace
}  // namespace velmora
