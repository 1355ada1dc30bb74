/*
 * Draws the icon at a requested size and packs a set of such images into one .ico byte stream.
 * DrawIcon scales the hero frame for the small sizes and, from kSmallestBadge up, lays it over the
 * shaded, bordered square that Badge makes. EncodeIco encodes the images first, because the
 * directory in front needs the length and offset of each body. In the bitmaps kClear becomes zero
 * alpha and a set mask bit.
 */
#include "icons.h"

#include "paint.h"
#include "png.h"
#include "sheets.h"

namespace sheetgen {
namespace {

// The sprite fills the small icons; on the badge it takes three quarters.
constexpr int32_t kSpriteSide = 16;
constexpr int32_t kSmallestBadge = 48;

// Clamps the point to the nearest corner centre or straight part and tests the distance left over,
// so one circle test covers corners, edges and points outside. With size 48 and radius 8, (0, 0)
// clamps to (8, 8) and fails with 128 > 64, while (0, 8) passes with 64.
bool InsideRoundedSquare(int32_t x, int32_t y, int32_t size, int32_t radius) {
  const int32_t cx = x < radius ? radius : (x >= size - radius ? size - radius - 1 : x);
  const int32_t cy = y < radius ? radius : (y >= size - radius ? size - radius - 1 : y);
  const int32_t dx = x - cx;
  const int32_t dy = y - cy;
  return dx * dx + dy * dy <= radius * radius;
}

Surface Badge(const ArtSet& art, int32_t size) {
  // The shading is dithered on the sprite's own coarse grid, not per pixel.
  Surface coarse(kSpriteSide, kSpriteSide, kClear);
  Ramp(coarse, 0, 0, kSpriteSide, kSpriteSide, {art.palette.Of('4'), art.palette.Of('3'), art.palette.Of('2')},
       true);
  // size must be a multiple of 16: the ramp is size / 16 * 16 pixels wide, and the loop below
  // reads it at coordinates up to size - 1.
  const Surface ramp = Scale(coarse, size / kSpriteSide, size / kSpriteSide);
  const int32_t radius = size / 6;
  const int32_t border = size / 32 > 1 ? size / 32 : 1;
  Surface out(size, size, kClear);
  for (int32_t y = 0; y < size; ++y) {
    for (int32_t x = 0; x < size; ++x) {
      if (!InsideRoundedSquare(x, y, size, radius)) continue;
      // Shifting by the border and shrinking the radius by it keeps both curves on the same corner
      // centre, so the border stays even round the bend.
      const bool inner = InsideRoundedSquare(x - border, y - border, size - 2 * border, radius - border) &&
                         x >= border && y >= border && x < size - border && y < size - border;
      out.At(x, y) = inner ? ramp.At(x, y) : art.palette.Of('K');
    }
  }
  return out;
}

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A BITMAPINFOHEADER, the colour rows bottom-up in BGRA, then the 1-bit AND
// mask (set where transparent), its rows padded to four bytes.
std::vector<uint8_t> IconBitmap(const Surface& image) {
  const uint32_t w = static_cast<uint32_t>(image.width);
  const uint32_t h = static_cast<uint32_t>(image.height);
  const uint32_t maskRow = (w + 31) / 32 * 4;
  std::vector<uint8_t> out;
  PutLittleEndian(out, 40, 4);
  PutLittleEndian(out, w, 4);
  PutLittleEndian(out, 2 * h, 4);  // colour rows and mask rows together
  PutLittleEndian(out, 1, 2);
  PutLittleEndian(out, 32, 2);
  PutLittleEndian(out, 0, 4);  // BI_RGB
  // For 48 pixels that is 9216 colour bytes plus 48 mask rows of 8, 9600 in all.
  PutLittleEndian(out, w * h * 4 + maskRow * h, 4);
  for (int i = 0; i < 4; ++i) PutLittleEndian(out, 0, 4);
  for (int32_t y = image.height - 1; y >= 0; --y) {
    for (int32_t x = 0; x < image.width; ++x) {
      const Pixel p = image.At(x, y);
      PutLittleEndian(out, p == kClear ? 0u : (p | 0xFF000000u), 4);
    }
  }
  for (int32_t y = image.height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(maskRow, 0);
    for (int32_t x = 0; x < image.width; ++x) {
      if (image.At(x, y) == kClear) row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

Surface DrawIcon(const ArtSet& art, int32_t size) {
  const Surface hero = HeroFrame(art, "walk", "down", 0);
  if (size < kSmallestBadge) return Scale(hero, size / kSpriteSide, size / kSpriteSide);
  Surface icon = Badge(art, size);
  // Both divisions round down: 48 pixels gives scale 2, a 32-pixel sprite at offset 8; 256 gives
  // scale 12 and offset 32.
  const int32_t scale = size * 3 / 4 / kSpriteSide;
  const int32_t offset = (size - kSpriteSide * scale) / 2;
  Blit(icon, Scale(hero, scale, scale), offset, offset);
  return icon;
}

std::vector<uint8_t> EncodeIco(const std::vector<Surface>& images) {
  std::vector<std::vector<uint8_t>> bodies;
  for (const Surface& image : images) bodies.push_back(image.width >= 256 ? EncodePng(image) : IconBitmap(image));
  std::vector<uint8_t> out;
  PutLittleEndian(out, 0, 2);
  PutLittleEndian(out, 1, 2);  // an icon, not a cursor
  PutLittleEndian(out, static_cast<uint32_t>(images.size()), 2);
  // Bodies start after the 6-byte header and one 16-byte entry per image, at 102 for six images,
  // and must follow in the order of their entries.
  uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    out.push_back(static_cast<uint8_t>(images[i].width >= 256 ? 0 : images[i].width));  // 0 means 256
    out.push_back(static_cast<uint8_t>(images[i].height >= 256 ? 0 : images[i].height));
    out.push_back(0);  // no palette
    out.push_back(0);
    PutLittleEndian(out, 1, 2);   // planes
    PutLittleEndian(out, 32, 2);  // bits per pixel
    PutLittleEndian(out, static_cast<uint32_t>(bodies[i].size()), 4);
    PutLittleEndian(out, offset, 4);
    offset += static_cast<uint32_t>(bodies[i].size());
  }
  for (const std::vector<uint8_t>& body : bodies) out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace sheetgen
