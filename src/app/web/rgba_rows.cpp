/*
 * Rewrites frame pixels as four bytes each, for whole rows or just the recorded runs, in a buffer
 * that carries over between calls.
 */
#include "app/web/rgba_rows.h"

namespace velmora {
namespace {

void Convert(const Pixel* source, int32_t x0, int32_t x1, uint8_t* out) {
  for (int32_t x = x0; x < x1; ++x) {
    uint8_t* o = out + static_cast<size_t>(x) * 4;
    o[0] = static_cast<uint8_t>(RedOf(source[x]));
    o[1] = static_cast<uint8_t>(GreenOf(source[x]));
    o[2] = static_cast<uint8_t>(BlueOf(source[x]));
    o[3] = 0xFF;
  }
}

}  // namespace

RowBand CopyToRgba(const Surface& frame, const RowSpans* written, std::vector<uint8_t>& rgba) {
  // With the size unchanged this keeps the earlier bytes, which a partial copy relies on outside
  // its runs; bytes newly added here start as zero, so a first copy should pass null.
  rgba.resize(static_cast<size_t>(kScreenWidth) * kScreenHeight * 4);
  auto rowOut = [&rgba](int32_t y) { return rgba.data() + static_cast<size_t>(y) * kScreenWidth * 4; };
  if (written == nullptr) {
    for (int32_t y = 0; y < kScreenHeight; ++y) Convert(frame.Row(y), 0, kScreenWidth, rowOut(y));
    return RowBand{0, kScreenHeight};
  }
  if (written->Empty()) return RowBand{};
  for (int32_t y = written->Top(); y < written->Bottom(); ++y) {
    written->Row(y).ForEachRun([&](int32_t x0, int32_t x1) { Convert(frame.Row(y), x0, x1, rowOut(y)); });
  }
  return RowBand{written->Top(), written->Bottom()};
}

}  // namespace velmora
