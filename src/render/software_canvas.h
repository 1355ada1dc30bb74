#pragma once
// The drawing interface over plain pixel arrays: what Linux and every test use.
#include <array>
#include <utility>
#include <string>
#include <vector>

#include "render/canvas.h"
#include "render/surface.h"

namespace velmora {

class SoftwareCanvas : public Canvas {
 public:
  SoftwareCanvas();

  void SelectSheet(Sheet sheet) override;
  void DrawOpaque(int32_t destX, int32_t destY, int32_t width, int32_t height, int32_t srcX,
                  int32_t srcY) override;
  void DrawMasked(int32_t destX, int32_t destY, int32_t width, int32_t height, int32_t maskX,
                  int32_t maskY, int32_t pictureX, int32_t pictureY) override;
  void ReadBackBuffer(Surface& out) override;

  Surface& backBuffer() { return back_; }
  const Surface& backBuffer() const { return back_; }
  Surface& sheet(Sheet which) { return sheets_[static_cast<size_t>(which)]; }
  void SetSheet(Sheet which, Surface pixels) { sheets_[static_cast<size_t>(which)] = std::move(pixels); }

 private:
  enum class Rop { kCopy, kAnd, kOr };
  // The part of a transfer's rectangle, in offsets from its corner, that lies
  // inside both the back buffer and the current sheet; empty when none does.
  struct Span {
    int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    size_t count() const { return static_cast<size_t>(x1 - x0); }
  };
  Span Clip(int32_t destX, int32_t destY, int32_t width, int32_t height, int32_t srcX,
            int32_t srcY) const;
  void Transfer(int32_t destX, int32_t destY, int32_t width, int32_t height, int32_t srcX,
                int32_t srcY, Rop rop);

  Surface back_;
  std::array<Surface, kSheetCount> sheets_;
  size_t current_ = 0;
};

// The stand-in for a sheet that cannot be loaded: a magenta and black
// checkerboard of the sheet's smallest size, impossible to mistake for art.
Surface MissingSheetPattern(Sheet sheet);

// Loads the three sheets from `directory` (empty: the working directory) in
// their fixed order. A sheet that cannot be loaded gets the missing-picture
// pattern, and its reason ("op.bmp: No such file or directory") is returned.
std::vector<std::string> LoadSheets(SoftwareCanvas& canvas, const std::string& directory);

}  // namespace velmora
