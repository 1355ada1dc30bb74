/*
 * Checks how a frame is copied into window memory by drawing small frames into a plain byte buffer
 * and reading the pixels back. The placement and format tests go through Show, which paints the
 * surroundings and then copies every row. The later tests call CopyFrame repeatedly on one window,
 * since what it writes and reports depends on what the earlier calls left there. Padding after
 * each row keeps a marker byte, so a write past a row's end shows up.
 */
#include "app/sdl/frame_copy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace velmora {
namespace {

// Window memory with a few bytes of padding after each row, filled with a
// byte no pixel of these tests encodes to.
struct Window {
  // Padding is compared with this byte, so a stray write that happened to store the same value
  // would go unnoticed; new test colours should not encode to it.
  static constexpr uint8_t kJunk = 0xA5;
  std::vector<uint8_t> memory;
  PixelTarget target;

  // target.pixels points into memory's own buffer, so a copied Window would still draw into the
  // original's bytes; pass it by reference. The 3 extra bytes make the pitch differ from the row
  // size: 5 pixels of 4 bytes give a pitch of 23, so code that steps by width instead of pitch
  // lands in the wrong place.
  Window(int32_t width, int32_t height, PixelLayout layout) {
    target.width = width;
    target.height = height;
    target.layout = layout;
    target.pitch = width * layout.bytesPerPixel + 3;
    memory.assign(static_cast<size_t>(target.pitch) * static_cast<size_t>(height), kJunk);
    target.pixels = memory.data();
  }
  const uint8_t* At(int32_t x, int32_t y) const {
    return memory.data() + static_cast<size_t>(y) * static_cast<size_t>(target.pitch) +
           static_cast<size_t>(x) * static_cast<size_t>(target.layout.bytesPerPixel);
  }
  // Copies the bytes out because with an odd pitch a pixel need not lie on a 4-byte boundary.
  // Valid for 4-byte layouts; narrower ones are read through At.
  uint32_t Pixel4(int32_t x, int32_t y) const {
    uint32_t v = 0;
    std::memcpy(&v, At(x, y), 4);
    return v;
  }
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

// A 3x2 frame of six different colours.
Surface SmallFrame() {
  Surface frame(3, 2);
  const Pixel colours[6] = {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x010203};
  for (int i = 0; i < 6; ++i) frame.pixels[static_cast<size_t>(i)] = colours[i];
  return frame;
}

// Passes true for `all` because the window starts out as junk, not as an earlier frame. The fill
// and the copy cover separate areas that together make up the whole window, so no pixel inside it
// keeps its junk.
void Show(const Surface& frame, int32_t scale, Window& window) {
  std::vector<uint8_t> scratch;
  FillOutsideFrame(frame, scale, kWhite, window.target);
  CopyFrame(frame, scale, true, window.target, scratch);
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

// At scale 2 the 3x2 frame covers 6x4 of the 7x5 window, leaving column 6 and row 4 white. Window
// pixel (5, 3) comes from frame pixel (2, 1).
TEST(FrameCopyTest, WholePixelScaling) {
  const Surface frame = SmallFrame();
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

  // Clipping cuts through a magnified pixel here: 9x6 is needed and 5x3 is there. One frame row is
  // drawn, (3 + 2) / 3 = 1, and window column 4 shows frame column 4 / 3 = 1.
  Window scaled(5, 3, PixelLayout{});
  Show(frame, 3, scaled);
  EXPECT_EQ(scaled.Pixel4(4, 2), frame.At(1, 0));
  EXPECT_TRUE(scaled.PaddingUntouched());
}

TEST(FrameCopyTest, OtherPixelFormats) {
  Surface frame(2, 1);
  // The three channels of the first colour differ, so swapping any two of them changes the
  // expected value.
  frame.pixels = {0xFF8040, kWhite};

  PixelLayout abgr;  // red in the low byte, with an alpha channel
  abgr.redShift = 0;
  abgr.blueShift = 16;
  abgr.opaqueBits = 0xFF000000;
  Window a(2, 1, abgr);
  Show(frame, 1, a);
  EXPECT_EQ(a.Pixel4(0, 0), 0xFF4080FFu);
  EXPECT_EQ(a.Pixel4(1, 0), 0xFFFFFFFFu);

  PixelLayout rgb565;
  rgb565.bytesPerPixel = 2;
  rgb565.redShift = 11;
  rgb565.greenShift = 5;
  rgb565.blueShift = 0;
  rgb565.redLoss = 3;
  rgb565.greenLoss = 2;
  rgb565.blueLoss = 3;
  Window b(3, 1, rgb565);
  Show(frame, 1, b);
  uint16_t v = 0;
  std::memcpy(&v, b.At(0, 0), 2);
  // Red 0xFF >> 3 = 31 goes to bit 11 (0xF800), green 0x80 >> 2 = 32 to bit 5 (0x0400) and blue
  // 0x40 >> 3 = 8 stays low, which adds up to 0xFC08.
  EXPECT_EQ(v, 0xFC08);
  std::memcpy(&v, b.At(2, 0), 2);
  EXPECT_EQ(v, 0xFFFF) << "white outside the frame";
  EXPECT_TRUE(b.PaddingUntouched());

  PixelLayout bgr24;  // three bytes, blue first in memory
  bgr24.bytesPerPixel = 3;
  Window c(2, 1, bgr24);
  Show(frame, 1, c);
  const uint16_t probe = 1;
  uint8_t littleEndian = 0;
  std::memcpy(&littleEndian, &probe, 1);
  // The byte order in memory follows the machine, so these values hold on little-endian ones. The
  // white pixel below reads the same either way.
  if (littleEndian == 1) {
    EXPECT_EQ(c.At(0, 0)[0], 0x40);
    EXPECT_EQ(c.At(0, 0)[1], 0x80);
    EXPECT_EQ(c.At(0, 0)[2], 0xFF);
  }
  EXPECT_EQ(c.At(1, 0)[0], 0xFF);
  EXPECT_TRUE(c.PaddingUntouched());
}

TEST(FrameCopyTest, OnlyChangedRowsAreWrittenAndReported) {
  Surface frame(4, 40, 0x123456);
  Window window(4, 40, PixelLayout{});
  std::vector<uint8_t> scratch;
  RowSpan changed = CopyFrame(frame, 1, true, window.target, scratch);
  EXPECT_EQ(changed.first, 0);
  EXPECT_EQ(changed.end, 40);

  changed = CopyFrame(frame, 1, false, window.target, scratch);
  EXPECT_TRUE(changed.empty()) << "the window already shows this frame";
  changed = CopyFrame(frame, 1, true, window.target, scratch);
  EXPECT_EQ(changed.end - changed.first, 40) << "`all` reports rows the window already shows";

  frame.At(1, 5) = 0x000001;
  frame.At(0, 35) = 0x000003;
  changed = CopyFrame(frame, 1, false, window.target, scratch);
  // Rows 5 and 35 changed, and the report is the single span [5, 36) that encloses both, including
  // the rows between them that were not written.
  EXPECT_EQ(changed.first, 5);
  EXPECT_EQ(changed.end, 36);
  EXPECT_EQ(window.Pixel4(1, 5), 0x000001u);
  EXPECT_EQ(window.Pixel4(0, 35), 0x000003u);
  EXPECT_EQ(window.Pixel4(0, 5), 0x123456u);

  // Memory that does not show the frame any more (a new window surface) is
  // found out row by row.
  std::memset(window.memory.data() + 20 * window.target.pitch, 0, 4);
  changed = CopyFrame(frame, 1, false, window.target, scratch);
  EXPECT_EQ(changed.first, 20);
  EXPECT_EQ(changed.end, 21);
  EXPECT_EQ(window.Pixel4(0, 20), 0x123456u);
}

// Flags narrow the search but do not decide it. Row 2 is flagged and differs, so it is written;
// row 4 is flagged but matches the window, so it stays out of the span; row 7 differs but is
// unflagged and stays stale until a copy with `all` ignores the flags.
TEST(FrameCopyTest, RowsNotDrawnSinceTheLastCopyArePassedOver) {
  Surface frame(4, 10, 0x123456);
  Window window(4, 10, PixelLayout{});
  std::vector<uint8_t> scratch;
  CopyFrame(frame, 1, true, window.target, scratch);
  frame.At(0, 2) = 0x000001;  // drawn, and flagged
  frame.At(0, 7) = 0x000002;  // changed behind the flags' back: not looked at
  RowSpans written;
  written.Add(0, 2, 4, 3);
  written.Add(0, 4, 4, 5);  // row 4 drawn with the same pixels
  RowSpan changed = CopyFrame(frame, 1, false, window.target, scratch, &written);
  EXPECT_EQ(changed.first, 2);
  EXPECT_EQ(changed.end, 3);
  EXPECT_EQ(window.Pixel4(0, 2), 0x000001u);
  EXPECT_EQ(window.Pixel4(0, 7), 0x123456u);
  changed = CopyFrame(frame, 1, true, window.target, scratch, &written);
  EXPECT_EQ(window.Pixel4(0, 7), 0x000002u) << "a whole copy writes every row";
}

// The reported span counts frame rows, not window rows: frame row 1 at scale 2 is window rows 2
// and 3. Grey 0x202020 encodes the same with red and blue swapped, while the blue 0x0000FF becomes
// 0xFF0000, which shows that the comparison runs on converted pixels.
TEST(FrameCopyTest, AChangedRowIsWrittenWholeAtEveryScale) {
  Surface frame(2, 3, 0x202020);
  PixelLayout abgr;
  abgr.redShift = 0;
  abgr.blueShift = 16;
  Window window(4, 6, abgr);
  std::vector<uint8_t> scratch;
  CopyFrame(frame, 2, true, window.target, scratch);
  frame.At(1, 1) = 0x0000FF;
  const RowSpan changed = CopyFrame(frame, 2, false, window.target, scratch);
  EXPECT_EQ(changed.first, 1);
  EXPECT_EQ(changed.end, 2);
  for (int32_t y = 2; y < 4; ++y) {
    for (int32_t x = 2; x < 4; ++x) EXPECT_EQ(window.Pixel4(x, y), 0xFF0000u) << x << "," << y;
    EXPECT_EQ(window.Pixel4(1, y), 0x202020u);
  }
  EXPECT_EQ(window.Pixel4(3, 4), 0x202020u);
}

}  // namespace
}  // namespace velmora
