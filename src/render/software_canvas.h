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

  const Surface& backBuffer() const { return back_; }
  const Surface& sheet(Sheet which) const { return sheets_[static_cast<size_t>(which)]; }
  // Direct access to the pixels, for tests and tools; the canvas then forgets
  // what it knows of the back buffer's contents.
  Surface& EditBackBuffer();
  Surface& EditSheet(Sheet which);
  void SetSheet(Sheet which, Surface pixels);

  // One flag per back-buffer row: 1 where a draw has written pixels since the
  // last ForgetRowsWritten. A shell shows just those rows.
  const uint8_t* rowsWritten() const { return rowsWritten_.data(); }
  void ForgetRowsWritten() { rowsWritten_.fill(0); }

 private:
  enum class Rop { kAnd, kOr };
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

  // Most of a frame is the same opaque copies as the frame before (tiles, the
  // panel, full-screen pictures) onto pixels that nothing else has touched
  // since. For each 32 x 32 cell of the back buffer the canvas remembers the
  // opaque copy that last filled the whole cell, and skips a copy that would
  // write the very same pixels again. Any other write to a cell forgets it.
  static constexpr int32_t kCell = 32;
  static constexpr int32_t kCellColumns = kScreenWidth / kCell;
  static constexpr int32_t kCellRows = kScreenHeight / kCell;
  struct CellSource {
    int32_t sheet = -1;  // none known
    int32_t srcX = 0, srcY = 0;
    bool operator==(const CellSource& o) const {
      return sheet == o.sheet && srcX == o.srcX && srcY == o.srcY;
    }
  };
  void ForgetCells(int64_t left, int64_t top, int64_t right, int64_t bottom);
  void MarkRowsWritten(int64_t top, int64_t bottom);
  void ForgetSheet(size_t sheet);

  Surface back_;
  std::array<Surface, kSheetCount> sheets_;
  size_t current_ = 0;
  std::array<CellSource, kCellColumns * kCellRows> cells_{};
  std::array<uint8_t, kScreenHeight> rowsWritten_{};
};

// The stand-in for a sheet that cannot be loaded: a magenta and black
// checkerboard of the sheet's smallest size, impossible to mistake for art.
Surface MissingSheetPattern(Sheet sheet);

// Loads the three sheets from `directory` (empty: the working directory) in
// their fixed order. A sheet that cannot be loaded gets the missing-picture
// pattern, and its reason ("op.bmp: No such file or directory") is returned.
std::vector<std::string> LoadSheets(SoftwareCanvas& canvas, const std::string& directory);

}  // namespace velmora
