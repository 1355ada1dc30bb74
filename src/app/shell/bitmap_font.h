#pragma once
// The shell's own letters: a 5x7 bitmap font of capitals, digits and a few
// signs, drawn into a window's pixels (the menu, the keys on the title),
// never into the game's back buffer. Lower-case letters are drawn as
// capitals; a character the font lacks is drawn as an empty box.
#include <cstdint>
#include <string_view>

#include "app/shell/frame_copy.h"

namespace velmora {

constexpr int32_t kGlyphWidth = 5;
constexpr int32_t kGlyphHeight = 7;
constexpr int32_t kGlyphAdvance = kGlyphWidth + 1;  // a font pixel between letters

// The glyph's seven rows, five bits each, the leftmost pixel the highest bit.
const uint8_t* GlyphRows(char c);
// True when the font has a glyph of its own for `c` (not the box).
bool HasGlyph(char c);

// The width of `text` in font pixels: the letters and the gaps between them.
constexpr int32_t TextColumns(std::string_view text) {
  return text.empty() ? 0 : static_cast<int32_t>(text.size()) * kGlyphAdvance - 1;
}

// A rectangle of window pixels filled with one colour, clipped to the target.
void FillRect(PixelTarget& target, int32_t x, int32_t y, int32_t width, int32_t height, Pixel colour);

// Draws `text` with its top-left corner at (x, y), each font pixel a
// unit x unit square of `colour`; only the lit pixels are written, clipped
// to the target.
void DrawText(PixelTarget& target, int32_t x, int32_t y, int32_t unit, std::string_view text, Pixel colour);

}  // namespace velmora
