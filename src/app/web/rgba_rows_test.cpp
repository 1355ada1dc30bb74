#include "app/web/rgba_rows.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// The canvas's bytes of pixel (x, y).
std::vector<uint8_t> At(const std::vector<uint8_t>& rgba, int32_t x, int32_t y) {
  const auto at = rgba.begin() + (static_cast<ptrdiff_t>(y) * kScreenWidth + x) * 4;
  return std::vector<uint8_t>(at, at + 4);
}

TEST(RgbaTest, ConvertsTheWholeFrameAndThenOnlyWhatWasWritten) {
  Surface frame(kScreenWidth, kScreenHeight, Rgb(1, 2, 3));
  frame.At(639, 479) = Rgb(0xFF, 0x80, 0x00);
  std::vector<uint8_t> rgba;
  const RowBand all = CopyToRgba(frame, nullptr, rgba);
  EXPECT_EQ(all.top, 0);
  EXPECT_EQ(all.bottom, kScreenHeight);
  EXPECT_EQ(At(rgba, 639, 479), (std::vector<uint8_t>{0xFF, 0x80, 0x00, 0xFF}));
  EXPECT_EQ(At(rgba, 0, 0), (std::vector<uint8_t>{1, 2, 3, 0xFF}));

  // A draw wrote [16, 40) x [100, 110): those pixels change, the band spans
  // those rows, and a pixel beside them keeps what the canvas had.
  frame.pixels.assign(frame.pixels.size(), kWhite);
  RowSpans written;
  written.Add(16, 100, 40, 110);
  const RowBand band = CopyToRgba(frame, &written, rgba);
  EXPECT_EQ(band.top, 100);
  EXPECT_EQ(band.bottom, 110);
  EXPECT_EQ(At(rgba, 16, 100), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(At(rgba, 39, 109), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(At(rgba, 16, 110), (std::vector<uint8_t>{1, 2, 3, 0xFF})) << "below the draw";
  EXPECT_EQ(At(rgba, 48, 105), (std::vector<uint8_t>{1, 2, 3, 0xFF})) << "right of its blocks";

  const RowSpans none;
  EXPECT_TRUE(CopyToRgba(frame, &none, rgba).empty()) << "nothing written";
}

}  // namespace
}  // namespace velmora
