#pragma once
// The one drawing interface of the game: a 640x480 back buffer, a sheet
// context that holds one of the three sheets at a time, and rectangle
// transfers from the current sheet into the back buffer. The software
// backend implements it over pixel arrays; the Win32 shell implements it
// over GDI memory contexts and BitBlt.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "render/surface.h"

namespace velmora {

constexpr int32_t kScreenWidth = 640;
constexpr int32_t kScreenHeight = 480;

// The sheets, in the order in which they are loaded and released.
enum class Sheet : int32_t { kScreen = 0, kHero = 1, kEnemy = 2 };
constexpr int kSheetCount = 3;

struct SheetInfo {
  const char* fileName;  // UTF-8, relative to the working directory
  int32_t minWidth;
  int32_t minHeight;
};
const SheetInfo& InfoOf(Sheet sheet);
// The path of a sheet's file in `directory` (empty: the working directory),
// as every message about it names it.
std::string SheetPath(Sheet sheet, const std::string& directory);

// One draw of a run (Canvas::DrawRun): an opaque copy of the picture when
// `masked` is 0, otherwise the mask ANDed and then the picture ORed.
// Plain integers without defaults, so that an array of them costs nothing
// until it is filled; every field takes part in the comparison.
struct RunDraw {
  int32_t masked;
  int32_t destX, destY, width, height;
  int32_t pictureX, pictureY;
  int32_t maskX, maskY;  // 0 when not masked
};
static_assert(sizeof(RunDraw) == 9 * sizeof(int32_t), "no padding: runs are compared as bytes");

// The most draws a run built from its inputs (Canvas::DrawRunFrom) holds.
constexpr size_t kMaxBuiltRunDraws = 256;
// Writes the draws that follow from the bytes at `inputs` into `draws`
// (room for kMaxBuiltRunDraws) and returns how many it wrote.
using RunBuilder = size_t (*)(const void* inputs, RunDraw* draws);

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Makes `sheet` the current sheet; it stays current until the next call.
  virtual void SelectSheet(Sheet sheet) = 0;

  // SRCCOPY of a width x height rectangle of the current sheet to the back buffer.
  virtual void DrawOpaque(int32_t destX, int32_t destY, int32_t width, int32_t height,
                          int32_t srcX, int32_t srcY) = 0;

  // SRCAND of the mask rectangle, then SRCPAINT of the picture rectangle, at the same place.
  virtual void DrawMasked(int32_t destX, int32_t destY, int32_t width, int32_t height,
                          int32_t maskX, int32_t maskY, int32_t pictureX, int32_t pictureY) = 0;

  // The draws of `draws`, in order, from the current sheet: the same
  // pixels as making them one by one. A canvas that keeps the last frame
  // may know a run it drew then without looking at each draw again.
  virtual void DrawRun(const RunDraw* draws, size_t count);

  // The run that `build` makes from the `size` bytes at `inputs`, which
  // alone decide its draws. A canvas that drew the same builder's run from
  // the same bytes in the same place of the last frame may repeat it
  // without building it; this one builds it and draws it as DrawRun.
  virtual void DrawRunFrom(const void* inputs, size_t size, RunBuilder build);

  // The frame is composed. A canvas that puts draws off may carry them out
  // here; the back buffer shows the same pixels either way.
  virtual void EndFrame() {}

  // Copies the whole back buffer out, for screenshots and replay frames.
  virtual void ReadBackBuffer(Surface& out) = 0;
};

// DrawRunFrom with typed inputs: `kBuild` makes the run's draws from
// `inputs` alone, whose bytes are compared, so they may hold no padding.
template <typename Inputs, size_t (*kBuild)(const Inputs&, RunDraw*)>
void DrawRunFrom(Canvas& canvas, const Inputs& inputs) {
  static_assert(std::has_unique_object_representations_v<Inputs>, "inputs are compared as bytes");
  canvas.DrawRunFrom(&inputs, sizeof(Inputs), [](const void* bytes, RunDraw* draws) {
    return kBuild(*static_cast<const Inputs*>(bytes), draws);
  });
}

struct SheetRect;

// Draws `rect` of the current sheet at (destX, destY): by mask and picture
// when the rectangle has a mask, by opaque copy otherwise. A later frame of
// an animation strip lies `frameX`, `frameY` pixels on from the named first
// frame, in the picture and the mask alike.
void DrawRect(Canvas& canvas, const SheetRect& rect, int32_t destX, int32_t destY,
              int32_t frameX = 0, int32_t frameY = 0);

// The draw that DrawRect(canvas, rect, destX, destY, frameX, frameY) makes,
// as one draw of a run.
RunDraw PlaceRect(const SheetRect& rect, int32_t destX, int32_t destY, int32_t frameX = 0,
                  int32_t frameY = 0);

enum class DigitSize { kSmall, kBig };

// One digit glyph of the screen sheet (which the caller has selected) by
// opaque copy; a value outside 0..9 draws nothing.
void DrawDigit(Canvas& canvas, int32_t value, DigitSize size, int32_t destX, int32_t destY);

}  // namespace velmora
