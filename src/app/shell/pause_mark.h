#pragma once
// The "PAUSED" mark that the window lays over the picture it shows while the
// game is paused. It is drawn into the window's pixels only, never into the
// game's back buffer, so the frames the game composes stay as they are.
#include <algorithm>
#include <cstdint>

#include "app/shell/frame_copy.h"

namespace velmora {

namespace pause_mark_detail {

constexpr int32_t kGlyphWidth = 5;
constexpr int32_t kGlyphHeight = 7;
constexpr int32_t kLetters = 6;
constexpr int32_t kPadding = 2;  // in font pixels, around the word
// Each glyph row is five bits, the leftmost pixel the highest bit.
constexpr uint8_t kGlyphs[kLetters][kGlyphHeight] = {
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},  // P
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // A
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // U
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E},  // S
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},  // E
    {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E},  // D
};

}  // namespace pause_mark_detail

// The mark's size in font pixels: the word and a margin around it.
constexpr int32_t kPauseMarkColumns =
    pause_mark_detail::kLetters * (pause_mark_detail::kGlyphWidth + 1) - 1 + 2 * pause_mark_detail::kPadding;
constexpr int32_t kPauseMarkRows = pause_mark_detail::kGlyphHeight + 2 * pause_mark_detail::kPadding;

// The rectangle the mark covers when centred on (centreX, centreY) with
// font pixels `unit` screen pixels wide.
struct MarkRect {
  int32_t x = 0, y = 0, width = 0, height = 0;
};
constexpr MarkRect PauseMarkRect(int32_t centreX, int32_t centreY, int32_t unit) {
  const int32_t width = kPauseMarkColumns * unit;
  const int32_t height = kPauseMarkRows * unit;
  return {centreX - width / 2, centreY - height / 2, width, height};
}

// White letters on black, clipped to the target.
inline void DrawPauseMark(PixelTarget& target, int32_t centreX, int32_t centreY, int32_t unit) {
  using namespace pause_mark_detail;
  const MarkRect rect = PauseMarkRect(centreX, centreY, unit);
  const uint32_t black = target.layout.Encode(kBlack);
  const uint32_t white = target.layout.Encode(kWhite);
  const int32_t x0 = std::max(rect.x, 0);
  const int32_t x1 = std::min(rect.x + rect.width, target.width);
  for (int32_t y = std::max(rect.y, 0); y < std::min(rect.y + rect.height, target.height); ++y) {
    const int32_t row = (y - rect.y) / unit - kPadding;
    if (row < 0 || row >= kGlyphHeight) {
      if (x0 < x1) frame_copy_detail::FillSpan(target, y, x0, x1, black);
      continue;
    }
    for (int32_t x = x0; x < x1; ++x) {
      const int32_t column = (x - rect.x) / unit - kPadding;
      const int32_t letter = column / (kGlyphWidth + 1);
      const int32_t bit = column % (kGlyphWidth + 1);
      const bool lit = column >= 0 && letter < kLetters && bit < kGlyphWidth &&
                       ((kGlyphs[letter][row] >> (kGlyphWidth - 1 - bit)) & 1) != 0;
      frame_copy_detail::FillSpan(target, y, x, x + 1, lit ? white : black);
    }
  }
}

}  // namespace velmora
