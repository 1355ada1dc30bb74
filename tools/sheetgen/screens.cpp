// The screen sheet: the full-screen pictures, the title prompt, the status
// panel with its digit glyphs and bar segments. All pictures are composed
// at 320x240 art pixels from the same tiles, sprites and font the game uses,
// so the title and the stage look like one world.
#include <algorithm>
#include <string>
#include <vector>

#include "paint.h"
#include "sheets.h"
#include "sheets/panel_places.h"

namespace sheetgen {
namespace {

constexpr int32_t kW = 320;  // a full-screen picture in art pixels
constexpr int32_t kH = 240;

class Painter {
 public:
  explicit Painter(const ArtSet& art) : art_(art) {}
  Pixel operator()(char c) const { return art_.palette.Of(c); }
  const ArtSet& art() const { return art_; }
  const Surface& Sprite(const std::string& name) const { return art_.sprites.Get(name); }

 private:
  const ArtSet& art_;
};

// ---- shapes -------------------------------------------------------------

void TileArea(Surface& s, const Surface& tile, int32_t x, int32_t y, int32_t w, int32_t h) {
  for (int32_t yy = 0; yy < h; ++yy) {
    for (int32_t xx = 0; xx < w; ++xx) {
      Plot(s, x + xx, y + yy, tile.At((x + xx) % tile.width, (y + yy) % tile.height));
    }
  }
}

// Darkens toward the corners by dithering in the deep shadow colour, so the
// eye goes to the middle without leaving the palette.
void Vignette(Surface& s, Pixel dark, int32_t reach) {
  const int32_t cx = s.width / 2;
  const int32_t cy = s.height / 2;
  for (int32_t y = 0; y < s.height; ++y) {
    for (int32_t x = 0; x < s.width; ++x) {
      // Elliptical distance in 1/256ths of the half-diagonal.
      const int64_t dx = static_cast<int64_t>(x - cx) * 256 / cx;
      const int64_t dy = static_cast<int64_t>(y - cy) * 256 / cy;
      const int64_t d2 = (dx * dx + dy * dy) / 2;
      const int64_t start = static_cast<int64_t>(256 - reach) * (256 - reach);
      if (d2 <= start) continue;
      const int32_t amount = static_cast<int32_t>(std::min<int64_t>((d2 - start) * 16 / (65536 - start + 1), 16));
      if (Dither(x, y, amount, 20)) s.At(x, y) = dark;
    }
  }
}

// A ridge line from fixed peaks with hashed roughness, filled down to `base`.
void Ridge(Surface& s, const std::vector<int32_t>& peaksXY, int32_t base, Pixel c, uint32_t seed) {
  for (int32_t x = 0; x < s.width; ++x) {
    int32_t top = base;
    for (size_t i = 0; i + 3 < peaksXY.size(); i += 2) {
      const int32_t x0 = peaksXY[i], y0 = peaksXY[i + 1], x1 = peaksXY[i + 2], y1 = peaksXY[i + 3];
      if (x >= x0 && x <= x1) top = y0 + (y1 - y0) * (x - x0) / std::max(x1 - x0, 1);
    }
    top += static_cast<int32_t>(Hash(x / 3, 0, seed) % 3);
    for (int32_t y = std::max(top, 0); y < base; ++y) Plot(s, x, y, c);
  }
}

void Stars(Surface& s, int32_t maxY, const Painter& p, uint32_t seed) {
  for (int32_t y = 0; y < maxY; ++y) {
    for (int32_t x = 0; x < s.width; ++x) {
      const uint32_t h = Hash(x, y, seed) % 1000;
      if (h < 4) s.At(x, y) = p('W');
      else if (h < 9) s.At(x, y) = p('4');
    }
  }
}

// A stretch of the keep's wall: stone courses with merlons on top and a
// dark walkway shadow at the foot.
void CastleWall(Surface& s, const Painter& p, int32_t x, int32_t top, int32_t w, int32_t bottom) {
  const Surface& wall = p.Sprite("wall");
  TileArea(s, wall, x, top + 6, w, bottom - top - 6);
  for (int32_t mx = x; mx < x + w; mx += 16) {
    TileArea(s, wall, mx, top, std::min(10, x + w - mx), 6);
    FillRect(s, mx, top, std::min(10, x + w - mx), 1, p('5'));
  }
  FillRect(s, x, top + 6, w, 1, p('4'));
  FillRect(s, x, bottom - 2, w, 2, p('k'));
}

// Text in the game's face: ink coloured by a ramp, outlined, with a shadow.
// The ink without the blank rows kept for descenders, so captions without
// any place by their visible height.
Surface TrimBottom(const Surface& ink) {
  int32_t h = ink.height;
  while (h > 1) {
    bool blank = true;
    for (int32_t x = 0; x < ink.width; ++x) blank = blank && ink.At(x, h - 1) == kClear;
    if (!blank) break;
    --h;
  }
  Surface out(ink.width, h, kClear);
  Blit(out, ink, 0, 0);
  return out;
}

Surface Caption(const Painter& p, const std::string& text, int32_t scale, const std::vector<Pixel>& ramp,
                Pixel outline, bool bold) {
  Surface ink = TrimBottom(RenderText(p.art().font, text, scale));
  if (bold) {
    Surface wide(ink.width + 1, ink.height, kClear);
    Blit(wide, ink, 0, 0);
    Blit(wide, ink, 1, 0);
    ink = wide;
  }
  return Outlined(PaintInk(ink, ramp), outline, true);
}

// Puts a layer centred on column cx, with a drop shadow of `shadow` px.
void PutCentred(Surface& s, const Surface& layer, int32_t cx, int32_t y, Pixel shadowColour, int32_t shadow) {
  const int32_t x = cx - layer.width / 2;
  if (shadow > 0) BlitSilhouette(s, layer, x + shadow, y + shadow, shadowColour);
  Blit(s, layer, x, y);
}

std::vector<Pixel> Gold(const Painter& p) { return {p('W'), p('Z'), p('y'), p('Y')}; }
std::vector<Pixel> Parchment(const Painter& p) { return {p('W'), p('j'), p('i')}; }

Surface Logo(const Painter& p) {
  Surface ink = TrimBottom(RenderText(p.art().font, "Velmora", 4));
  // Bevel: a light line along the top of every stroke, gold below.
  Surface inked = PaintInk(ink, {p('Z'), p('y'), p('y'), p('Y'), p('T')});
  for (int32_t y = 1; y < inked.height; ++y) {
    for (int32_t x = 0; x < inked.width; ++x) {
      if (ink.At(x, y) != kClear && ink.At(x, y - 1) == kClear) inked.At(x, y) = p('W');
    }
  }
  Surface outlined = Outlined(Outlined(inked, p('K'), true), p('e'), false);
  return outlined;
}

// ---- pictures -----------------------------------------------------------

// Dusk over the keep: the common backdrop of the title and the lead-in.
void KeepAtDusk(Surface& s, const Painter& p, bool withFigures, bool burning) {
  if (burning) {
    Ramp(s, 0, 0, kW, 150, {p('K'), p('d'), p('e'), p('t'), p('T')}, true);
  } else {
    Ramp(s, 0, 0, kW, 150, {p('n'), p('N'), p('u'), p('U')}, true);
    Stars(s, 80, p, 3);
    FillEllipse(s, 204, 22, 8, 8, p('j'));
    FillEllipse(s, 201, 20, 7, 7, p('W'));
    FillEllipse(s, 207, 20, 1, 1, p('j'));
    FillEllipse(s, 204, 26, 2, 1, p('j'));
  }
  Ridge(s, {0, 112, 40, 96, 70, 108, 110, 84, 150, 104, 200, 90, 240, 106, 290, 92, 320, 104}, 150,
        Mix(p('u'), p('N'), 1, 2), 5);
  Ridge(s, {0, 126, 30, 118, 80, 128, 130, 114, 170, 126, 230, 116, 280, 126, 320, 118}, 150, p('N'), 9);
  // The keep's tower on the right, the curtain wall across.
  const Surface& wall = p.Sprite("wall");
  TileArea(s, wall, 212, 44, 84, 100);
  for (int32_t mx = 212; mx < 296; mx += 14) {
    TileArea(s, wall, mx, 36, 8, 8);
    FillRect(s, mx, 36, 8, 1, p('5'));
  }
  FillRect(s, 212, 44, 84, 1, p('4'));
  FillRect(s, 294, 44, 2, 100, p('1'));
  for (int32_t wy : {60, 96}) {
    for (int32_t wx : {228, 268}) {
      FillRect(s, wx, wy + 2, 8, 12, p('K'));
      FillRect(s, wx + 1, wy, 6, 2, p('K'));
      FillRect(s, wx + 1, wy + 3, 6, 10, p('T'));
      FillRect(s, wx + 2, wy + 5, 4, 7, p('Z'));
    }
  }
  Blit(s, Scale(p.Sprite("banner"), 2, 2), 246, 52);
  CastleWall(s, p, 0, 128, kW, 172);
  // A gate in the wall, dark inside, under the tower.
  FillRect(s, 238, 140, 30, 32, p('K'));
  FillEllipse(s, 252, 140, 15, 10, p('K'));
  FillRect(s, 241, 142, 24, 30, p('k'));
  FillEllipse(s, 252, 142, 12, 8, p('k'));
  for (int32_t gx = 243; gx < 264; gx += 5) FillRect(s, gx, 134, 1, 38, p('2'));
  Blit(s, Scale(p.Sprite("torch"), 2, 2), 220, 138);
  Blit(s, Scale(p.Sprite("torch"), 2, 2), 274, 138);
  // The courtyard: the stage's own flagstones.
  TileArea(s, p.Sprite("floor"), 0, 172, kW, kH - 172);
  FillRect(s, 0, 172, kW, 2, p('f'));
  if (withFigures) {
    const Surface hero = Scale(p.Sprite("hero sword down 0"), 2, 2);
    BlitSilhouette(s, Outlined(hero, p('K'), false), 222, 174 + 2, p('f'));
    Blit(s, hero, 222, 174);
    Blit(s, Scale(EnemyFrame(p.art(), "left", 0), 2, 2), 282, 196);
    Blit(s, Scale(EnemyFrame(p.art(), "down", 1), 2, 2), 190, 204);
  }
}

Surface TitlePicture(const Painter& p) {
  Surface s(kW, kH, kClear);
  KeepAtDusk(s, p, true, false);
  Vignette(s, p('k'), 40);
  // Logo and prompt share a centre line: the prompt's place on screen is
  // fixed, and the logo above it lines up with it.
  constexpr int32_t kColumn = 121;
  const Surface logo = Logo(p);
  PutCentred(s, logo, kColumn, 34, p('K'), 3);
  const Surface sub = Caption(p, "THE KEEP OF TWENTY SCARABS", 1, Parchment(p), p('K'), false);
  PutCentred(s, sub, kColumn, 80, p('K'), 1);
  // A sword laid under the logo.
  Line(s, kColumn - 60, 72, kColumn + 52, 72, p('6'));
  Line(s, kColumn - 60, 73, kColumn + 52, 73, p('4'));
  FillRect(s, kColumn + 52, 69, 2, 8, p('y'));
  FillRect(s, kColumn + 54, 71, 8, 4, p('R'));
  FillRect(s, kColumn + 62, 70, 3, 6, p('y'));
  Plot(s, kColumn - 61, 72, p('6'));
  const Surface credit = Caption(p, "LANTERNWORKS", 1, {p('4'), p('3')}, p('K'), false);
  PutCentred(s, credit, 160, 226, p('K'), 0);
  return s;
}

Surface PromptSprite(const Painter& p) {
  Surface s(128, 32, kClear);
  const Surface text = Caption(p, "PUSH SPACE KEY", 1, {p('W'), p('W'), p('Z'), p('y')}, p('K'), true);
  Blit(s, text, (128 - text.width) / 2, (32 - text.height) / 2);
  // Small arrowheads either side point at the key to press.
  const int32_t y = 16;
  for (int32_t side : {-1, 1}) {
    const int32_t tip = 64 + side * (text.width / 2 + 6);
    for (int32_t i = 0; i < 4; ++i) {
      for (int32_t j = -i; j <= i; ++j) Plot(s, tip + side * i, y + j, p('Z'));
      Plot(s, tip + side * i, y - i - 1, p('K'));
      Plot(s, tip + side * i, y + i + 1, p('K'));
    }
    for (int32_t j = -4; j <= 4; ++j) Plot(s, tip + side * 4, y + j, p('K'));
    Plot(s, tip - side, y, p('K'));
  }
  return s;
}

Surface MakerCard(const Painter& p) {
  Surface s(kW, kH, kClear);
  Ramp(s, 0, 0, kW, kH, {p('K'), p('n'), p('K')}, true);
  // Lantern light: a soft dithered glow around the emblem.
  for (int32_t y = 0; y < kH; ++y) {
    for (int32_t x = 0; x < kW; ++x) {
      const int32_t dx = x - 160, dy = y - 92;
      const int32_t d2 = dx * dx + dy * dy;
      if (d2 < 70 * 70 && Dither(x, y, 70 * 70 - d2, 70 * 70 * 2)) s.At(x, y) = p('N');
      if (d2 < 40 * 40 && Dither(x, y, 40 * 40 - d2, 40 * 40 * 2)) s.At(x, y) = p('u');
    }
  }
  Blit(s, Scale(p.Sprite("lantern"), 4, 4), 160 - 24, 58);
  PutCentred(s, Caption(p, "LANTERNWORKS", 2, Gold(p), p('K'), false), 160, 134, p('k'), 2);
  PutCentred(s, Caption(p, "presents", 1, Parchment(p), p('K'), false), 160, 160, p('k'), 1);
  return s;
}

Surface LeadIn(const Painter& p) {
  Surface s(kW, kH, kClear);
  KeepAtDusk(s, p, false, true);
  // Scarabs swarm the courtyard.
  static constexpr int32_t kSwarm[][3] = {{30, 190, 0}, {70, 206, 1}, {120, 184, 3}, {160, 212, 2},
                                          {200, 192, 0}, {250, 210, 1}, {292, 186, 3}, {12, 218, 2}};
  static const char* const kFacings[] = {"right", "down", "left", "up"};
  for (const auto& e : kSwarm) {
    Blit(s, EnemyFrame(p.art(), kFacings[e[2]], e[0] % 2), e[0], e[1]);
  }
  Vignette(s, p('k'), 40);
  PutCentred(s, Caption(p, "The keep has fallen.", 2, Parchment(p), p('K'), false), 160, 22, p('K'), 2);
  PutCentred(s, Caption(p, "Take it back!", 2, Gold(p), p('K'), false), 160, 50, p('K'), 2);
  return s;
}

Surface ReadyPicture(const Painter& p) {
  Surface s(kW, kH, kClear);
  Ramp(s, 0, 0, kW, kH, {p('K'), p('n'), p('k'), p('K')}, true);
  // The stage's walls frame the picture above and below.
  CastleWall(s, p, 0, 0, kW, 34);
  TileArea(s, p.Sprite("wall"), 0, 224, kW, 16);
  FillRect(s, 0, 223, kW, 1, p('4'));
  FillRect(s, 0, 222, kW, 1, p('K'));
  // The hero at the gate, the scarabs waiting either side.
  Blit(s, Scale(p.Sprite("hero walk up 0"), 2, 2), 144, 176);
  Blit(s, Scale(EnemyFrame(p.art(), "right", 0), 2, 2), 40, 150);
  Blit(s, Scale(EnemyFrame(p.art(), "left", 1), 2, 2), 248, 150);
  // A stone plaque for the stage name.
  FillRect(s, 80, 70, 160, 96, p('K'));
  TileArea(s, p.Sprite("wall"), 82, 72, 156, 92);
  FillRect(s, 88, 78, 144, 80, p('1'));
  FrameRect(s, 88, 78, 144, 80, p('4'));
  FrameRect(s, 87, 77, 146, 82, p('K'));
  PutCentred(s, Caption(p, "STAGE 1", 3, Parchment(p), p('K'), false), 160, 88, p('k'), 2);
  PutCentred(s, Caption(p, "READY", 4, Gold(p), p('K'), false), 160, 118, p('k'), 2);
  PutCentred(s, Caption(p, "ARROWS walk   Z sword   X throw   C bomb", 1, {p('j'), p('i')}, p('K'), false),
             160, 52, p('K'), 0);
  PutCentred(s, Caption(p, "Defeat all twenty scarabs", 1, {p('5'), p('4')}, p('K'), false), 160, 40,
             p('K'), 0);
  return s;
}

Surface GameOverPicture(const Painter& p) {
  Surface s(kW, kH, kClear);
  Ramp(s, 0, 0, kW, kH, {p('K'), p('d'), p('e'), p('d'), p('K')}, true);
  TileArea(s, p.Sprite("floor"), 0, 170, kW, 70);
  Vignette(s, p('K'), 140);
  // The hero's sword left standing in the flagstones.
  const int32_t cx = 160;
  FillRect(s, cx - 2, 120, 5, 62, p('K'));
  FillRect(s, cx - 1, 121, 3, 60, p('5'));
  FillRect(s, cx - 1, 121, 1, 60, p('6'));
  FillRect(s, cx - 10, 112, 21, 6, p('K'));
  FillRect(s, cx - 9, 113, 19, 4, p('y'));
  FillRect(s, cx - 9, 116, 19, 1, p('Y'));
  FillRect(s, cx - 3, 96, 7, 17, p('K'));
  FillRect(s, cx - 2, 97, 5, 15, p('R'));
  FillEllipse(s, cx, 93, 4, 4, p('K'));
  FillEllipse(s, cx, 93, 3, 3, p('y'));
  FillRect(s, cx - 30, 181, 61, 3, p('f'));
  // Scarabs watch from the dark.
  Blit(s, Scale(EnemyFrame(p.art(), "right", 0), 2, 2), 60, 178);
  Blit(s, Scale(EnemyFrame(p.art(), "left", 1), 2, 2), 228, 178);
  PutCentred(s, Caption(p, "GAME OVER", 4, {p('T'), p('t'), p('E'), p('e')}, p('K'), false), 160, 36,
             p('K'), 3);
  PutCentred(s, Caption(p, "The keep stays dark.", 1, {p('i'), p('h')}, p('K'), false), 160, 210, p('K'), 0);
  return s;
}

Surface ClearPicture(const Painter& p) {
  Surface s(kW, kH, kClear);
  Ramp(s, 0, 0, kW, 150, {p('N'), p('U'), p('T'), p('Z')}, true);
  // Sun rays from behind the keep.
  for (int32_t y = 0; y < 150; ++y) {
    for (int32_t x = 0; x < kW; ++x) {
      const int32_t dx = x - 160, dy = 150 - y;
      const int32_t sector = (dx * 12 / std::max(dy, 1) + 40) % 2;
      if (sector == 0 && Dither(x, y, 150 - dy, 300)) s.At(x, y) = p('Z');
    }
  }
  FillEllipse(s, 160, 124, 22, 22, p('Z'));
  FillEllipse(s, 160, 124, 17, 17, p('W'));
  Ridge(s, {0, 120, 60, 110, 120, 124, 200, 112, 260, 122, 320, 114}, 150, p('u'), 7);
  CastleWall(s, p, 0, 132, kW, 172);
  TileArea(s, p.Sprite("floor"), 0, 172, kW, kH - 172);
  FillRect(s, 0, 172, kW, 2, p('f'));
  const Surface hero = Scale(p.Sprite("hero sword down 0"), 3, 3);
  BlitSilhouette(s, hero, 160 - 24 + 3, 150 + 3, p('f'));
  Blit(s, hero, 160 - 24, 150);
  Vignette(s, p('k'), 50);
  PutCentred(s, Caption(p, "STAGE CLEAR", 4, Gold(p), p('K'), false), 160, 34, p('e'), 3);
  PutCentred(s, Caption(p, "The keep of Velmora is free!", 1, Parchment(p), p('K'), false), 160, 84,
             p('K'), 1);
  return s;
}

// ---- the status panel ----------------------------------------------------

// Digits and bar units are copied over the panel, so the places they go are
// flat sockets of this colour, the same colour as the glyphs' background.
Pixel SocketColour(const Painter& p) { return p('k'); }

void Socket(Surface& s, const Painter& p, int32_t x, int32_t y, int32_t w, int32_t h) {
  FrameRect(s, x - 2, y - 2, w + 4, h + 4, p('K'));
  FillRect(s, x - 1, y - 1, w + 2, 1, p('1'));
  FillRect(s, x - 1, y - 1, 1, h + 2, p('1'));
  FillRect(s, x - 1, y + h, w + 2, 1, p('4'));
  FillRect(s, x + w, y - 1, 1, h + 2, p('4'));
  FillRect(s, x, y, w, h, SocketColour(p));
}

void Label(Surface& s, const Painter& p, const std::string& text, int32_t rightX, int32_t y) {
  const Surface t = Caption(p, text, 1, {p('j'), p('i')}, p('K'), false);
  Blit(s, t, rightX - t.width, y - 1);
}

Surface StatusPanel(const Painter& p) {
  Surface s(320, 80, kClear);
  TileArea(s, p.Sprite("wall"), 0, 0, 320, 80);
  FillRect(s, 0, 0, 320, 2, p('K'));
  FillRect(s, 0, 2, 320, 1, p('5'));
  FillRect(s, 4, 7, 312, 68, p('K'));
  Ramp(s, 5, 8, 310, 66, {p('2'), p('1'), p('1'), p('k')}, true);
  FillRect(s, 5, 8, 310, 1, p('3'));
  // Places the game draws over, in art pixels: the panel's places halved.
  constexpr auto kArt = [](velmora::PanelPlace place) {
    return velmora::PanelPlace{place.x / 2, (place.y - velmora::kPanelTop) / 2};
  };
  constexpr int32_t kBarX = kArt(velmora::kBarPlace).x, kBarY = kArt(velmora::kBarPlace).y;
  constexpr int32_t kBarW = velmora::kBarSegmentsPerRow * 4, kBarH = velmora::kBarRows * 8;
  constexpr int32_t kLivesX = kArt(velmora::kLivesPlace).x, kLivesY = kArt(velmora::kLivesPlace).y;
  constexpr int32_t kShotsX = kArt(velmora::kShotsPlace).x, kStockY = kArt(velmora::kShotsPlace).y;
  constexpr int32_t kBombsX = kArt(velmora::kBombsPlace).x;
  constexpr int32_t kFoesX = kArt(velmora::kFoesPlace).x, kFoesY = kArt(velmora::kFoesPlace).y;
  static_assert(kArt(velmora::kBombsPlace).y == kStockY, "the two stocks share a row");
  Socket(s, p, kBarX, kBarY, kBarW, kBarH);
  for (int32_t y = kBarY; y < kBarY + kBarH; y += 8) {
    for (int32_t x = kBarX; x < kBarX + kBarW; x += 8) Blit(s, p.Sprite("bar socket"), x, y);
  }
  Socket(s, p, kLivesX, kLivesY, 8, 16);   // one big digit
  Socket(s, p, kShotsX, kStockY, 16, 8);   // two small digits
  Socket(s, p, kBombsX, kStockY, 16, 8);
  Socket(s, p, kFoesX, kFoesY, 16, 16);    // two big digits
  // Labels sit left of their places, icons between label and number; the
  // two stocks are captioned below their icon and count.
  Blit(s, p.Sprite("heart"), kBarX - 11, kBarY + 4);
  Label(s, p, "HP", kBarX - 14, kBarY + 5);
  Surface head(16, 10, kClear);
  Blit(head, p.Sprite("hero walk down 0"), 0, 0);
  Blit(s, head, kLivesX - 45, kLivesY + 3);
  Label(s, p, "LIFE", kLivesX - 5, kLivesY + 5);
  Blit(s, p.Sprite("shot 0"), kShotsX - 12, kStockY);
  Blit(s, p.Sprite("bomb"), kBombsX - 12, kStockY);
  const Surface shot = Caption(p, "SHOT", 1, {p('i'), p('h')}, p('K'), false);
  Blit(s, shot, kShotsX + 2 - shot.width / 2, kStockY + 11);
  const Surface bomb = Caption(p, "BOMB", 1, {p('i'), p('h')}, p('K'), false);
  Blit(s, bomb, kBombsX + 2 - bomb.width / 2, kStockY + 11);
  Blit(s, EnemyFrame(p.art(), "down", 0), kFoesX - 48, kFoesY);
  Label(s, p, "FOES", kFoesX - 5, kFoesY + 5);
  // The game's name and the stage above the outer boxes.
  const Surface name = Caption(p, "VELMORA", 1, {p('4'), p('3')}, p('K'), false);
  Blit(s, name, 30 - name.width / 2, 18);
  const Surface stage = Caption(p, "STAGE 1", 1, Gold(p), p('K'), false);
  Blit(s, stage, 262 - stage.width / 2, 18);
  return s;
}

Surface SmallDigit(const Painter& p, char d) {
  Surface s(8, 8, SocketColour(p));
  const Surface ink = PaintInk(*p.art().font.Glyph(d), {p('W'), p('6'), p('5')});
  BlitSilhouette(s, ink, 2, 1, p('K'));
  Blit(s, ink, 1, 0);
  return s;
}

Surface BigDigit(const Painter& p, char d) {
  Surface s(8, 16, SocketColour(p));
  const Surface ink = PaintInk(*p.art().tallDigits.Glyph(d), {p('W'), p('Z'), p('y'), p('Y')});
  BlitSilhouette(s, ink, 2, 2, p('K'));
  Blit(s, ink, 1, 1);
  return s;
}

Surface BarHalf(const Painter& p, int32_t half) {
  Surface s(4, 8, kClear);
  Blit(s, p.Sprite("bar unit"), -4 * half, 0);
  return s;
}

}  // namespace

void PaintScreenSheet(const ArtSet& art, SheetPainter& sheet) {
  const Painter p(art);
  sheet.Put("title", TitlePicture(p));
  sheet.Put("title prompt", PromptSprite(p));
  for (char d = '0'; d <= '9'; ++d) {
    sheet.Put(std::string("small digit ") + d, SmallDigit(p, d));
    sheet.Put(std::string("big digit ") + d, BigDigit(p, d));
  }
  sheet.Put("bar segment even", BarHalf(p, 0));
  sheet.Put("bar segment odd", BarHalf(p, 1));
  sheet.Put("status panel", StatusPanel(p));
  sheet.Put("game over", GameOverPicture(p));
  sheet.Put("ready", ReadyPicture(p));
  sheet.Put("opening first", MakerCard(p));
  sheet.Put("opening second", LeadIn(p));
  sheet.Put("clear", ClearPicture(p));
}

}  // namespace sheetgen
