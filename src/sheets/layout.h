#pragma once
// Every rectangle the game reads from the three sprite sheets, in sheet
// pixels. The sheet generator draws into exactly these places, and tests build
// fixture sheets from them, so the table is plain data: no allocation, no
// lookups beyond what constexpr code can do.
//
// A masked sprite has its mask, of the same size, at (maskX, maskY): pure
// black where the sprite covers, pure white elsewhere, while its picture is
// pure black wherever the mask is white. Opaque rectangles have no mask
// (maskX and maskY are kNoMask).
#include <cstddef>
#include <cstdint>

namespace velmora {

constexpr int32_t kNoMask = -1;

struct SheetRect {
  const char* name;
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
  int32_t maskX;
  int32_t maskY;

  constexpr bool masked() const { return maskX != kNoMask; }
};

// The screen sheet: full-screen pictures, the title prompt, the status panel,
// digit glyphs (1..9 then 0, 16 pixels apart) and the two hit-point bar
// segments that together make one 16-pixel unit.
constexpr int32_t kScreenSheetWidth = 1920;
constexpr int32_t kScreenSheetHeight = 1440;
constexpr SheetRect kScreenSheetRects[] = {
    {"title", 0, 0, 640, 480, -1, -1},
    {"title prompt", 0, 544, 256, 64, 0, 480},
    {"small digit 1", 256, 480, 16, 16, -1, -1},
    {"small digit 2", 272, 480, 16, 16, -1, -1},
    {"small digit 3", 288, 480, 16, 16, -1, -1},
    {"small digit 4", 304, 480, 16, 16, -1, -1},
    {"small digit 5", 320, 480, 16, 16, -1, -1},
    {"small digit 6", 336, 480, 16, 16, -1, -1},
    {"small digit 7", 352, 480, 16, 16, -1, -1},
    {"small digit 8", 368, 480, 16, 16, -1, -1},
    {"small digit 9", 384, 480, 16, 16, -1, -1},
    {"small digit 0", 400, 480, 16, 16, -1, -1},
    {"big digit 1", 256, 496, 16, 32, -1, -1},
    {"big digit 2", 272, 496, 16, 32, -1, -1},
    {"big digit 3", 288, 496, 16, 32, -1, -1},
    {"big digit 4", 304, 496, 16, 32, -1, -1},
    {"big digit 5", 320, 496, 16, 32, -1, -1},
    {"big digit 6", 336, 496, 16, 32, -1, -1},
    {"big digit 7", 352, 496, 16, 32, -1, -1},
    {"big digit 8", 368, 496, 16, 32, -1, -1},
    {"big digit 9", 384, 496, 16, 32, -1, -1},
    {"big digit 0", 400, 496, 16, 32, -1, -1},
    {"bar segment even", 256, 544, 8, 16, -1, -1},
    {"bar segment odd", 264, 544, 8, 16, -1, -1},
    {"status panel", 0, 608, 640, 160, -1, -1},
    {"game over", 0, 960, 640, 480, -1, -1},
    {"ready", 640, 0, 640, 480, -1, -1},
    {"opening first", 640, 480, 640, 480, -1, -1},
    {"opening second", 1280, 0, 640, 480, -1, -1},
    {"clear", 1280, 480, 640, 480, -1, -1},
};
constexpr size_t kScreenSheetRectCount = sizeof(kScreenSheetRects) / sizeof(kScreenSheetRects[0]);

// The hero sheet: the hero in three bands (walk, sword, throw) of four facing
// rows (down, left, up, right) with three frames each, masks 96 pixels to the
// right; the stage tiles; bomb, flash, slash arcs, the spinning shot and the
// explosion.
constexpr int32_t kHeroSheetWidth = 384;
constexpr int32_t kHeroSheetHeight = 480;
constexpr SheetRect kHeroSheetRects[] = {
    {"hero walk down 0", 0, 0, 32, 32, 96, 0},
    {"hero walk down 1", 32, 0, 32, 32, 128, 0},
    {"hero walk down 2", 64, 0, 32, 32, 160, 0},
    {"hero walk left 0", 0, 32, 32, 32, 96, 32},
    {"hero walk left 1", 32, 32, 32, 32, 128, 32},
    {"hero walk left 2", 64, 32, 32, 32, 160, 32},
    {"hero walk up 0", 0, 64, 32, 32, 96, 64},
    {"hero walk up 1", 32, 64, 32, 32, 128, 64},
    {"hero walk up 2", 64, 64, 32, 32, 160, 64},
    {"hero walk right 0", 0, 96, 32, 32, 96, 96},
    {"hero walk right 1", 32, 96, 32, 32, 128, 96},
    {"hero walk right 2", 64, 96, 32, 32, 160, 96},
    {"hero sword down 0", 0, 128, 32, 32, 96, 128},
    {"hero sword down 1", 32, 128, 32, 32, 128, 128},
    {"hero sword down 2", 64, 128, 32, 32, 160, 128},
    {"hero sword left 0", 0, 160, 32, 32, 96, 160},
    {"hero sword left 1", 32, 160, 32, 32, 128, 160},
    {"hero sword left 2", 64, 160, 32, 32, 160, 160},
    {"hero sword up 0", 0, 192, 32, 32, 96, 192},
    {"hero sword up 1", 32, 192, 32, 32, 128, 192},
    {"hero sword up 2", 64, 192, 32, 32, 160, 192},
    {"hero sword right 0", 0, 224, 32, 32, 96, 224},
    {"hero sword right 1", 32, 224, 32, 32, 128, 224},
    {"hero sword right 2", 64, 224, 32, 32, 160, 224},
    {"hero throw down 0", 0, 256, 32, 32, 96, 256},
    {"hero throw down 1", 32, 256, 32, 32, 128, 256},
    {"hero throw down 2", 64, 256, 32, 32, 160, 256},
    {"hero throw left 0", 0, 288, 32, 32, 96, 288},
    {"hero throw left 1", 32, 288, 32, 32, 128, 288},
    {"hero throw left 2", 64, 288, 32, 32, 160, 288},
    {"hero throw up 0", 0, 320, 32, 32, 96, 320},
    {"hero throw up 1", 32, 320, 32, 32, 128, 320},
    {"hero throw up 2", 64, 320, 32, 32, 160, 320},
    {"hero throw right 0", 0, 352, 32, 32, 96, 352},
    {"hero throw right 1", 32, 352, 32, 32, 128, 352},
    {"hero throw right 2", 64, 352, 32, 32, 160, 352},
    {"wall", 192, 0, 32, 32, -1, -1},
    {"floor", 192, 32, 32, 32, -1, -1},
    {"bomb", 192, 64, 16, 16, 208, 64},
    {"bomb flash", 192, 80, 16, 16, 208, 80},
    {"slash down 0", 192, 128, 32, 32, 288, 128},
    {"slash down 1", 224, 128, 32, 32, 320, 128},
    {"slash down 2", 256, 128, 32, 32, 352, 128},
    {"slash left 0", 192, 160, 32, 32, 288, 160},
    {"slash left 1", 224, 160, 32, 32, 320, 160},
    {"slash left 2", 256, 160, 32, 32, 352, 160},
    {"slash up 0", 192, 192, 32, 32, 288, 192},
    {"slash up 1", 224, 192, 32, 32, 320, 192},
    {"slash up 2", 256, 192, 32, 32, 352, 192},
    {"slash right 0", 192, 224, 32, 32, 288, 224},
    {"slash right 1", 224, 224, 32, 32, 320, 224},
    {"slash right 2", 256, 224, 32, 32, 352, 224},
    {"shot 0", 192, 256, 16, 16, 208, 256},
    {"shot 1", 192, 272, 16, 16, 208, 272},
    {"shot 2", 192, 288, 16, 16, 208, 288},
    {"shot 3", 192, 304, 16, 16, 208, 304},
    {"shot 4", 192, 320, 16, 16, 208, 320},
    {"shot 5", 192, 336, 16, 16, 208, 336},
    {"shot 6", 192, 352, 16, 16, 208, 352},
    {"shot 7", 192, 368, 16, 16, 208, 368},
    {"explosion", 0, 384, 96, 96, 96, 384},
};
constexpr size_t kHeroSheetRectCount = sizeof(kHeroSheetRects) / sizeof(kHeroSheetRects[0]);

// The enemy sheet: two frames per facing row (down, right, left, up), masks 64
// pixels to the right.
constexpr int32_t kEnemySheetWidth = 128;
constexpr int32_t kEnemySheetHeight = 128;
constexpr SheetRect kEnemySheetRects[] = {
    {"enemy down 0", 0, 0, 32, 32, 64, 0},
    {"enemy down 1", 32, 0, 32, 32, 96, 0},
    {"enemy right 0", 0, 32, 32, 32, 64, 32},
    {"enemy right 1", 32, 32, 32, 32, 96, 32},
    {"enemy left 0", 0, 64, 32, 32, 64, 64},
    {"enemy left 1", 32, 64, 32, 32, 96, 64},
    {"enemy up 0", 0, 96, 32, 32, 64, 96},
    {"enemy up 1", 32, 96, 32, 32, 96, 96},
};
constexpr size_t kEnemySheetRectCount = sizeof(kEnemySheetRects) / sizeof(kEnemySheetRects[0]);

// The three sheets in load order, with their file names (UTF-8) and the
// smallest sizes that hold every rectangle above. The enemy sheet is
// "チップセット（ブリンデ）.bmp", spelled in escapes so no compiler guesses the
// source encoding.
struct SheetLayout {
  const char* fileName;
  int32_t width;
  int32_t height;
  const SheetRect* rects;
  size_t count;
};
constexpr SheetLayout kSheetLayouts[] = {
    {"op.bmp", kScreenSheetWidth, kScreenSheetHeight, kScreenSheetRects, kScreenSheetRectCount},
    {"Tavrin.bmp", kHeroSheetWidth, kHeroSheetHeight, kHeroSheetRects, kHeroSheetRectCount},
    {"\xE3\x83\x81\xE3\x83\x83\xE3\x83\x97\xE3\x82\xBB\xE3\x83\x83\xE3\x83\x88"
     "\xEF\xBC\x88\xE3\x83\x96\xE3\x83\xAA\xE3\x83\xB3\xE3\x83\x87\xEF\xBC\x89.bmp",
     kEnemySheetWidth, kEnemySheetHeight, kEnemySheetRects, kEnemySheetRectCount},
};
constexpr size_t kSheetLayoutCount = sizeof(kSheetLayouts) / sizeof(kSheetLayouts[0]);

// ---- named places, read by the game's drawing ---------------------------

// A rectangle of `rects` by its name, found while compiling: a name that is
// not in the table stops the build.
constexpr bool SameName(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}
template <size_t N>
inline constexpr const SheetRect& Named(const SheetRect (&rects)[N], const char* name) {
  for (size_t i = 0; i < N; ++i) {
    if (SameName(rects[i].name, name)) return rects[i];
  }
  throw "no rectangle of that name in the sheet layout";
}

namespace sheet {

// The screen sheet.
inline constexpr const SheetRect& kTitle = Named(kScreenSheetRects, "title");
inline constexpr const SheetRect& kTitlePrompt = Named(kScreenSheetRects, "title prompt");
inline constexpr const SheetRect& kGameOver = Named(kScreenSheetRects, "game over");
inline constexpr const SheetRect& kReady = Named(kScreenSheetRects, "ready");
inline constexpr const SheetRect& kOpeningFirst = Named(kScreenSheetRects, "opening first");
inline constexpr const SheetRect& kOpeningSecond = Named(kScreenSheetRects, "opening second");
inline constexpr const SheetRect& kClear = Named(kScreenSheetRects, "clear");
inline constexpr const SheetRect& kStatusPanel = Named(kScreenSheetRects, "status panel");
inline constexpr const SheetRect& kBarSegmentEven = Named(kScreenSheetRects, "bar segment even");
inline constexpr const SheetRect& kBarSegmentOdd = Named(kScreenSheetRects, "bar segment odd");
// Digit glyphs by value.
constexpr const SheetRect* kSmallDigits[10] = {
    &Named(kScreenSheetRects, "small digit 0"), &Named(kScreenSheetRects, "small digit 1"),
    &Named(kScreenSheetRects, "small digit 2"), &Named(kScreenSheetRects, "small digit 3"),
    &Named(kScreenSheetRects, "small digit 4"), &Named(kScreenSheetRects, "small digit 5"),
    &Named(kScreenSheetRects, "small digit 6"), &Named(kScreenSheetRects, "small digit 7"),
    &Named(kScreenSheetRects, "small digit 8"), &Named(kScreenSheetRects, "small digit 9")};
constexpr const SheetRect* kBigDigits[10] = {
    &Named(kScreenSheetRects, "big digit 0"), &Named(kScreenSheetRects, "big digit 1"),
    &Named(kScreenSheetRects, "big digit 2"), &Named(kScreenSheetRects, "big digit 3"),
    &Named(kScreenSheetRects, "big digit 4"), &Named(kScreenSheetRects, "big digit 5"),
    &Named(kScreenSheetRects, "big digit 6"), &Named(kScreenSheetRects, "big digit 7"),
    &Named(kScreenSheetRects, "big digit 8"), &Named(kScreenSheetRects, "big digit 9")};

// The hero sheet. Animated sprites name their first frame; the later frames
// of a strip follow it, as the records' `frame` offsets say.
inline constexpr const SheetRect& kWall = Named(kHeroSheetRects, "wall");
inline constexpr const SheetRect& kFloor = Named(kHeroSheetRects, "floor");
inline constexpr const SheetRect& kBomb = Named(kHeroSheetRects, "bomb");
inline constexpr const SheetRect& kBombFlash = Named(kHeroSheetRects, "bomb flash");
inline constexpr const SheetRect& kExplosion = Named(kHeroSheetRects, "explosion");
inline constexpr const SheetRect& kShot = Named(kHeroSheetRects, "shot 0");  // frames 16 pixels down
// By facing code (1 up, 2 left, 3 right, 4 down); frames 32 pixels right.
struct Facings {
  const SheetRect* byFacing[5];
};
constexpr Facings kHeroWalk{{nullptr, &Named(kHeroSheetRects, "hero walk up 0"),
                             &Named(kHeroSheetRects, "hero walk left 0"),
                             &Named(kHeroSheetRects, "hero walk right 0"),
                             &Named(kHeroSheetRects, "hero walk down 0")}};
constexpr Facings kHeroSword{{nullptr, &Named(kHeroSheetRects, "hero sword up 0"),
                              &Named(kHeroSheetRects, "hero sword left 0"),
                              &Named(kHeroSheetRects, "hero sword right 0"),
                              &Named(kHeroSheetRects, "hero sword down 0")}};
constexpr Facings kHeroThrow{{nullptr, &Named(kHeroSheetRects, "hero throw up 0"),
                              &Named(kHeroSheetRects, "hero throw left 0"),
                              &Named(kHeroSheetRects, "hero throw right 0"),
                              &Named(kHeroSheetRects, "hero throw down 0")}};
constexpr Facings kSlash{{nullptr, &Named(kHeroSheetRects, "slash up 0"),
                          &Named(kHeroSheetRects, "slash left 0"),
                          &Named(kHeroSheetRects, "slash right 0"),
                          &Named(kHeroSheetRects, "slash down 0")}};

// The enemy sheet, by enemy direction (1 left, 2 right, 3 up, 4 down);
// frames 32 pixels right.
constexpr Facings kEnemy{{nullptr, &Named(kEnemySheetRects, "enemy left 0"),
                          &Named(kEnemySheetRects, "enemy right 0"),
                          &Named(kEnemySheetRects, "enemy up 0"),
                          &Named(kEnemySheetRects, "enemy down 0")}};

}  // namespace sheet

}  // namespace velmora
