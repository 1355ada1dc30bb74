#pragma once
// Drawing on art layers. The artwork is drawn at half the sheet resolution
// (one art pixel becomes a 2x2 block in the sheet), so every routine here
// works in art pixels; kClear marks what a layer does not cover. Everything
// is deterministic: the only "noise" is a hash of the coordinates.
#include <cstdint>
#include <string>
#include <vector>

#include "art.h"

namespace sheetgen {

// Linear blend a + (b - a) * num / den per channel.
Pixel Mix(Pixel a, Pixel b, int32_t num, int32_t den);

// A fixed hash of a position and a seed, for texture that looks random but
// comes out the same on every run.
uint32_t Hash(int32_t x, int32_t y, uint32_t seed);

// Ordered (Bayer 4x4) dithering: true when the fraction num/den wins over the
// threshold at (x, y). Used for gradients and soft edges in a pixel-art way.
bool Dither(int32_t x, int32_t y, int32_t num, int32_t den);

void Plot(Surface& s, int32_t x, int32_t y, Pixel c);
void FillRect(Surface& s, int32_t x, int32_t y, int32_t w, int32_t h, Pixel c);
void FrameRect(Surface& s, int32_t x, int32_t y, int32_t w, int32_t h, Pixel c);
void Line(Surface& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pixel c);
void FillEllipse(Surface& s, int32_t cx, int32_t cy, int32_t rx, int32_t ry, Pixel c);

// A dithered gradient across the rectangle through the colours of `ramp`,
// top to bottom (vertical) or left to right.
void Ramp(Surface& s, int32_t x, int32_t y, int32_t w, int32_t h,
          const std::vector<Pixel>& ramp, bool vertical);

// Copies the covered pixels of `src` with its top-left at (x, y).
void Blit(Surface& dst, const Surface& src, int32_t x, int32_t y);
// Copies the covered pixels of `src` as a flat silhouette of colour c.
void BlitSilhouette(Surface& dst, const Surface& src, int32_t x, int32_t y, Pixel c);

Surface FlipX(const Surface& src);
Surface RotateClockwise(const Surface& src);
Surface Scale(const Surface& src, int32_t sx, int32_t sy);
// Every non-clear pixel of `from` colour becomes `to`.
Surface Recolour(const Surface& src, Pixel from, Pixel to);
// The layer grown by one pixel on each side, with a ring of colour c around
// every covered pixel (4-neighbourhood, or 8 when `corners`).
Surface Outlined(const Surface& src, Pixel c, bool corners);

// Text in a bitmap font, white ink on clear, each font pixel scale x scale.
int32_t TextWidth(const Font& font, const std::string& text, int32_t scale);
Surface RenderText(const Font& font, const std::string& text, int32_t scale);
// Ink recoloured by a vertical ramp (top to bottom of the glyph height).
Surface PaintInk(const Surface& ink, const std::vector<Pixel>& ramp);

// Half-resolution layer -> sheet resolution.
Surface Double(const Surface& src);

}  // namespace sheetgen
