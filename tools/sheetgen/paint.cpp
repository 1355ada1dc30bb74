/*
 * Paints, combines and transforms pixel layers. Drawing is clipped to the surface, either through
 * Plot or by clamping the loops, so callers may pass coordinates that hang over an edge.
 * Transformations such as Scale and Outlined return a new Surface and leave the source alone. Text
 * starts as plain ink from RenderText, which PaintInk colours by running Ramp over a layer of the
 * same size and keeping only the inked pixels.
 */
#include "paint.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace sheetgen {
namespace {

// A caption that uses a character the font lacks is a mistake in the
// generator, not something to paper over with a blank.
const Surface& GlyphOrDie(const Font& font, char ch) {
  const Surface* glyph = font.Glyph(ch);
  if (glyph == nullptr) {
    std::fprintf(stderr, "sheetgen: the font has no glyph for '%c'\n", ch);
    std::abort();
  }
  return *glyph;
}

}  // namespace

// Works in signed integers because b's channel may be the smaller. num must lie in 0..den, or a
// channel can leave 0..255 and spill into its neighbours. From 32 to 128 at 1/2 gives 32 + 96 / 2
// = 80.
Pixel Mix(Pixel a, Pixel b, int32_t num, int32_t den) {
  auto channel = [&](int32_t shift) {
    const int32_t ca = static_cast<int32_t>((a >> shift) & 0xFF);
    const int32_t cb = static_cast<int32_t>((b >> shift) & 0xFF);
    return static_cast<Pixel>(ca + (cb - ca) * num / den) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

// Unsigned multiplication wraps by definition, so the value is the same on every platform, and
// negative coordinates are fine once cast.
uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// Compares num/den with (threshold + 1/2) / 16, so 0 never wins and den/den wins everywhere. At
// 8/16 the thresholds 0 to 7 pass, half of the cells. Masking with 3 repeats the pattern, for
// negative coordinates too.
bool Dither(int32_t x, int32_t y, int32_t num, int32_t den) {
  static constexpr int32_t kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  const int32_t threshold = kBayer[y & 3][x & 3];
  return num * 16 > (threshold * den) + den / 2;
}

void Plot(Surface& s, int32_t x, int32_t y, Pixel c) {
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return;
  s.At(x, y) = c;
}

void FillRect(Surface& s, int32_t x, int32_t y, int32_t w, int32_t h, Pixel c) {
  for (int32_t yy = std::max(y, 0); yy < std::min(y + h, s.height); ++yy) {
    for (int32_t xx = std::max(x, 0); xx < std::min(x + w, s.width); ++xx) s.At(xx, yy) = c;
  }
}

void FrameRect(Surface& s, int32_t x, int32_t y, int32_t w, int32_t h, Pixel c) {
  FillRect(s, x, y, w, 1, c);
  FillRect(s, x, y + h - 1, w, 1, c);
  FillRect(s, x, y, 1, h, c);
  FillRect(s, x + w - 1, y, 1, h, c);
}

// Bresenham's line, both ends included. dy is kept negative so that err balances the two axes, and
// one pass may step in x, y or both. From (0, 0) to (3, 1) it plots (0, 0), (1, 0), (2, 1) and (3,
// 1).
void Line(Surface& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Pixel c) {
  const int32_t dx = std::abs(x1 - x0);
  const int32_t dy = -std::abs(y1 - y0);
  const int32_t sx = x0 < x1 ? 1 : -1;
  const int32_t sy = y0 < y1 ? 1 : -1;
  int32_t err = dx + dy;
  for (;;) {
    Plot(s, x0, y0, c);
    if (x0 == x1 && y0 == y1) return;
    const int32_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void FillEllipse(Surface& s, int32_t cx, int32_t cy, int32_t rx, int32_t ry, Pixel c) {
  if (rx <= 0 || ry <= 0) return;
  for (int32_t y = -ry; y <= ry; ++y) {
    for (int32_t x = -rx; x <= rx; ++x) {
      // Integer test of (x/rx)^2 + (y/ry)^2 <= 1, with a half-pixel margin so
      // small discs come out round instead of diamond-shaped.
      const int64_t lhs = static_cast<int64_t>(4 * x * x) * ry * ry + static_cast<int64_t>(4 * y * y) * rx * rx;
      // With both radii 2 the test reduces to x*x + y*y <= 5, which keeps (2, 1) and drops only
      // the four corners of the 5x5 box.
      const int64_t rhs = static_cast<int64_t>(4 * rx * rx) * ry * ry + static_cast<int64_t>(4) * rx * ry;
      if (lhs <= rhs) Plot(s, cx + x, cy + y, c);
    }
  }
}

// ramp must hold at least one colour. Three colours over 16 rows give steps 2 and span 15: row 4
// has scaled 8, so half of its pixels take the second colour, and row 15 has 32, exactly the last
// colour. Dithering uses surface coordinates, so adjoining ramps share one pattern.
void Ramp(Surface& s, int32_t x, int32_t y, int32_t w, int32_t h, const std::vector<Pixel>& ramp,
          bool vertical) {
  const int32_t steps = static_cast<int32_t>(ramp.size()) - 1;
  const int32_t span = std::max((vertical ? h : w) - 1, 1);
  for (int32_t yy = 0; yy < h; ++yy) {
    for (int32_t xx = 0; xx < w; ++xx) {
      const int32_t along = vertical ? yy : xx;
      const int32_t scaled = along * steps * 16 / span;  // sixteenths of a step
      int32_t index = scaled / 16;
      const int32_t frac = scaled % 16;
      if (index < steps && Dither(x + xx, y + yy, frac, 16)) ++index;
      Plot(s, x + xx, y + yy, ramp[static_cast<size_t>(std::min(index, steps))]);
    }
  }
}

void Blit(Surface& dst, const Surface& src, int32_t x, int32_t y) {
  for (int32_t yy = 0; yy < src.height; ++yy) {
    for (int32_t xx = 0; xx < src.width; ++xx) {
      const Pixel p = src.At(xx, yy);
      if (p != kClear) Plot(dst, x + xx, y + yy, p);
    }
  }
}

void BlitSilhouette(Surface& dst, const Surface& src, int32_t x, int32_t y, Pixel c) {
  for (int32_t yy = 0; yy < src.height; ++yy) {
    for (int32_t xx = 0; xx < src.width; ++xx) {
      if (src.At(xx, yy) != kClear) Plot(dst, x + xx, y + yy, c);
    }
  }
}

Surface FlipX(const Surface& src) {
  Surface out(src.width, src.height, kClear);
  for (int32_t y = 0; y < src.height; ++y) {
    for (int32_t x = 0; x < src.width; ++x) out.At(src.width - 1 - x, y) = src.At(x, y);
  }
  return out;
}

Surface RotateClockwise(const Surface& src) {
  Surface out(src.height, src.width, kClear);
  for (int32_t y = 0; y < src.height; ++y) {
    for (int32_t x = 0; x < src.width; ++x) out.At(src.height - 1 - y, x) = src.At(x, y);
  }
  return out;
}

Surface Scale(const Surface& src, int32_t sx, int32_t sy) {
  Surface out(src.width * sx, src.height * sy, kClear);
  for (int32_t y = 0; y < out.height; ++y) {
    for (int32_t x = 0; x < out.width; ++x) out.At(x, y) = src.At(x / sx, y / sy);
  }
  return out;
}

Surface Recolour(const Surface& src, Pixel from, Pixel to) {
  Surface out = src;
  for (Pixel& p : out.pixels) {
    if (p == from) p = to;
  }
  return out;
}

// Source pixel (0, 0) lands at (1, 1), so a caller placing the result must allow for that shift.
// Coverage is read from src, not from out, so the ring cannot grow from itself; it also fills
// clear pixels inside the shape that touch covered ones.
Surface Outlined(const Surface& src, Pixel c, bool corners) {
  Surface out(src.width + 2, src.height + 2, kClear);
  auto covered = [&](int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < src.width && y < src.height && src.At(x, y) != kClear;
  };
  for (int32_t y = 0; y < out.height; ++y) {
    for (int32_t x = 0; x < out.width; ++x) {
      const int32_t sx = x - 1;
      const int32_t sy = y - 1;
      if (covered(sx, sy)) {
        out.At(x, y) = src.At(sx, sy);
        continue;
      }
      bool edge = covered(sx - 1, sy) || covered(sx + 1, sy) || covered(sx, sy - 1) || covered(sx, sy + 1);
      if (corners) {
        edge = edge || covered(sx - 1, sy - 1) || covered(sx + 1, sy - 1) || covered(sx - 1, sy + 1) ||
               covered(sx + 1, sy + 1);
      }
      if (edge) out.At(x, y) = c;
    }
  }
  return out;
}

// The gap after the last character is taken off again: two glyphs 5 wide with spacing 1 at scale 2
// give 24 - 2 = 22.
int32_t TextWidth(const Font& font, const std::string& text, int32_t scale) {
  int32_t width = 0;
  for (char ch : text) {
    const int32_t advance = ch == ' ' ? 3 : GlyphOrDie(font, ch).width;
    width += (advance + font.spacing) * scale;
  }
  return text.empty() ? 0 : width - font.spacing * scale;
}

Surface RenderText(const Font& font, const std::string& text, int32_t scale) {
  // The advances below must match those in TextWidth, or the last glyphs would be clipped. Empty
  // text still gets a width of 1.
  Surface out(std::max(TextWidth(font, text, scale), 1), font.height * scale, kClear);
  int32_t x = 0;
  for (char ch : text) {
    if (ch == ' ') {
      x += (3 + font.spacing) * scale;
      continue;
    }
    const Surface& glyph = GlyphOrDie(font, ch);
    Blit(out, Scale(glyph, scale, scale), x, 0);
    x += (glyph.width + font.spacing) * scale;
  }
  return out;
}

Surface PaintInk(const Surface& ink, const std::vector<Pixel>& ramp) {
  Surface colours(ink.width, ink.height, kClear);
  Ramp(colours, 0, 0, ink.width, ink.height, ramp, true);
  Surface out = ink;
  for (size_t i = 0; i < out.pixels.size(); ++i) {
    if (out.pixels[i] != kClear) out.pixels[i] = colours.pixels[i];
  }
  return out;
}

Surface Double(const Surface& src) { return Scale(src, 2, 2); }

}  // namespace sheetgen
