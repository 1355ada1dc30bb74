// The hero sheet and the enemy sheet: the characters from their grids, the
// tiles, and the effects (slash arcs, explosion) drawn from shapes.
#include <algorithm>
#include <cstdlib>

#include "paint.h"
#include "sheets.h"

namespace sheetgen {
namespace {

const char* const kHeroBands[] = {"walk", "sword", "throw"};
// Row order of each band on the sheet, and of the slash rows.
const char* const kHeroFacings[] = {"down", "left", "up", "right"};
const char* const kEnemyFacings[] = {"down", "right", "left", "up"};

int32_t ISqrt(int64_t v) {
  if (v <= 0) return 0;
  int64_t r = 0;
  while ((r + 1) * (r + 1) <= v) ++r;
  return static_cast<int32_t>(r);
}

Surface Rotated(Surface s, int32_t quarterTurns) {
  for (int32_t i = 0; i < quarterTurns; ++i) s = RotateClockwise(s);
  return s;
}

}  // namespace

Surface HeroFrame(const ArtSet& art, const std::string& band, const std::string& facing,
                  int32_t frame) {
  const std::string k = std::to_string(frame);
  if (facing == "left") return FlipX(art.sprites.Get("hero " + band + " right " + k));
  return art.sprites.Get("hero " + band + " " + facing + " " + k);
}

Surface EnemyFrame(const ArtSet& art, const std::string& facing, int32_t frame) {
  const Surface& up = art.sprites.Get("enemy up " + std::to_string(frame));
  if (facing == "right") return Rotated(up, 1);
  if (facing == "down") return Rotated(up, 2);
  if (facing == "left") return Rotated(up, 3);
  return up;
}

// A crescent swept below the hero, then turned for the other facings. The
// arc is centred on the hero's feet; frame 0 is the blade's leading edge,
// frame 1 the full stroke and frame 2 its fading tail. Positions are in half
// pixels so that the arc is centred on the square's middle column line.
Surface DrawSlash(int32_t facingRow, int32_t frame) {
  constexpr int32_t kCentreX2 = 16;  // x = 8
  constexpr int32_t kCentreY2 = -2;  // y = -1, just inside the hero's square
  constexpr int32_t kOuter2 = 26;
  constexpr int32_t kThick2 = 11;
  // Sweep position along the arc: 0 at the screen-right end, 1000 at the left.
  static constexpr int32_t kHead[] = {480, 90, 0};
  static constexpr int32_t kTail[] = {960, 910, 480};
  const int32_t head = kHead[frame];
  const int32_t tail = kTail[frame];
  Surface out(16, 16, kClear);
  for (int32_t y = 0; y < 16; ++y) {
    for (int32_t x = 0; x < 16; ++x) {
      const int32_t dx = 2 * x + 1 - kCentreX2;
      const int32_t dy = 2 * y + 1 - kCentreY2;
      if (dy <= 0) continue;
      const int32_t along = 1000 * (std::abs(dx) + dy - dx) / (2 * (std::abs(dx) + dy));
      if (along < head || along > tail) continue;
      // Thick at the head, thinning to nothing at the tail.
      const int32_t thick = std::max(2, kThick2 * (tail - along) / std::max(tail - head, 1));
      const int32_t r = ISqrt(static_cast<int64_t>(dx) * dx + static_cast<int64_t>(dy) * dy);
      const int32_t depth = kOuter2 - r;  // 0 at the outer edge
      if (depth < 0 || depth > thick) continue;
      Pixel c = depth <= 2 ? 0xF6F2E6 : (depth <= thick / 2 + 1 ? 0xA8F0FF : 0x48B4E4);
      if (frame == 2) {
        // The tail dissolves: fewer pixels and cooler colours.
        if (!Dither(x, y, 16 - 10 * (along - head) / std::max(tail - head, 1), 16)) continue;
        c = depth <= 2 ? 0xA8F0FF : 0x48B4E4;
      }
      out.At(x, y) = c;
    }
  }
  static constexpr int32_t kTurns[] = {0, 1, 2, 3};  // down, left, up, right
  return Rotated(out, kTurns[facingRow]);
}

// A cloud of fire puffs, white-hot at the core and dark at the rim, with a
// few sparks thrown clear.
Surface DrawExplosion() {
  struct Puff {
    int32_t x, y, r;
  };
  static constexpr Puff kPuffs[] = {{24, 24, 15}, {14, 17, 9}, {33, 15, 9}, {37, 28, 9}, {25, 37, 9},
                                    {12, 31, 8},  {23, 10, 8}, {31, 39, 6}, {8, 22, 6},  {41, 19, 6},
                                    {17, 40, 5},  {40, 36, 5}};
  static constexpr int32_t kSparks[][2] = {{3, 9},  {44, 7},  {46, 30}, {5, 42},
                                           {27, 1}, {43, 44}, {1, 28},  {20, 46}};
  Surface out(48, 48, kClear);
  for (int32_t y = 0; y < 48; ++y) {
    for (int32_t x = 0; x < 48; ++x) {
      // Depth inside the union of puffs, in sixteenths of a pixel.
      int32_t inside = -1;
      for (const Puff& p : kPuffs) {
        const int32_t d = ISqrt(16 * 16 * ((x - p.x) * (x - p.x) + (y - p.y) * (y - p.y)));
        inside = std::max(inside, p.r * 16 - d);
      }
      if (inside < 0) continue;
      const int32_t core = ISqrt(16 * 16 * ((x - 24) * (x - 24) + (y - 24) * (y - 24)));
      // Heat falls with distance from the centre; the rim is always dark.
      static constexpr Pixel kHeat[] = {0xF6F2E6, 0xFFD45C, 0xFF8C42, 0xD8483A, 0x4A0E18};
      int32_t band = core / (16 * 5);
      if (band < 4 && Dither(x, y, core % (16 * 5), 16 * 5)) ++band;
      if (inside < 24) band = 4;
      else if (inside < 40) band = std::max(band, 3);
      out.At(x, y) = kHeat[std::min(band, 4)];
    }
  }
  for (const auto& s : kSparks) out.At(s[0], s[1]) = 0xFFD45C;
  return out;
}

void PaintHeroSheet(const ArtSet& art, SheetPainter& sheet) {
  for (const char* band : kHeroBands) {
    for (const char* facing : kHeroFacings) {
      for (int32_t k = 0; k < 3; ++k) {
        sheet.Put(std::string("hero ") + band + " " + facing + " " + std::to_string(k),
                  HeroFrame(art, band, facing, k));
      }
    }
  }
  sheet.Put("wall", art.sprites.Get("wall"));
  sheet.Put("floor", art.sprites.Get("floor"));
  sheet.Put("bomb", art.sprites.Get("bomb"));
  sheet.Put("bomb flash", art.sprites.Get("bomb flash"));
  for (int32_t row = 0; row < 4; ++row) {
    for (int32_t k = 0; k < 3; ++k) {
      sheet.Put(std::string("slash ") + kHeroFacings[row] + " " + std::to_string(k), DrawSlash(row, k));
    }
  }
  // Four drawings, each a quarter of the star's symmetry apart, make a
  // smooth spin over the eight frames.
  for (int32_t k = 0; k < 8; ++k) {
    sheet.Put("shot " + std::to_string(k), art.sprites.Get("shot " + std::to_string(k % 4)));
  }
  sheet.Put("explosion", DrawExplosion());
}

void PaintEnemySheet(const ArtSet& art, SheetPainter& sheet) {
  for (const char* facing : kEnemyFacings) {
    for (int32_t k = 0; k < 2; ++k) {
      sheet.Put(std::string("enemy ") + facing + " " + std::to_string(k), EnemyFrame(art, facing, k));
    }
  }
}

}  // namespace sheetgen
