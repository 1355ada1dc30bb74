#include "render/software_canvas.h"

#include <algorithm>
#include <cstring>

#include "render/bmp.h"

namespace velmora {

SoftwareCanvas::SoftwareCanvas() : back_(kScreenWidth, kScreenHeight, kBlack) {}

void SoftwareCanvas::SelectSheet(Sheet sheet) {
  const auto index = static_cast<size_t>(sheet);
  if (index < sheets_.size()) current_ = index;
}

Surface& SoftwareCanvas::EditBackBuffer() {
  cells_.fill(CellSource{});
  rowsWritten_.fill(1);
  return back_;
}

void SoftwareCanvas::MarkRowsWritten(int64_t top, int64_t bottom) {
  for (int64_t y = top; y < bottom; ++y) rowsWritten_[static_cast<size_t>(y)] = 1;
}

Surface& SoftwareCanvas::EditSheet(Sheet which) {
  ForgetSheet(static_cast<size_t>(which));
  return sheets_[static_cast<size_t>(which)];
}

void SoftwareCanvas::SetSheet(Sheet which, Surface pixels) {
  ForgetSheet(static_cast<size_t>(which));
  sheets_[static_cast<size_t>(which)] = std::move(pixels);
}

void SoftwareCanvas::ForgetSheet(size_t sheet) {
  for (CellSource& cell : cells_) {
    if (cell.sheet == static_cast<int32_t>(sheet)) cell = CellSource{};
  }
}

// Forgets every cell that the back-buffer rectangle [left, right) x [top, bottom) touches.
void SoftwareCanvas::ForgetCells(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  if (left >= right || top >= bottom) return;
  for (int64_t row = top / kCell; row <= (bottom - 1) / kCell; ++row) {
    for (int64_t col = left / kCell; col <= (right - 1) / kCell; ++col) {
      cells_[static_cast<size_t>(row * kCellColumns + col)] = CellSource{};
    }
  }
}

void SoftwareCanvas::DrawOpaque(int32_t destX, int32_t destY, int32_t width, int32_t height,
                                int32_t srcX, int32_t srcY) {
  const Span span = Clip(destX, destY, width, height, srcX, srcY);
  if (span.count() == 0) return;
  const Surface& source = sheets_[current_];
  // The pixels that change, in back-buffer coordinates.
  const int64_t left = destX + span.x0, right = destX + span.x1;
  const int64_t top = destY + span.y0, bottom = destY + span.y1;
  const int64_t offsetX = int64_t{srcX} - destX, offsetY = int64_t{srcY} - destY;

  for (int64_t cellRow = top / kCell; cellRow <= (bottom - 1) / kCell; ++cellRow) {
    const int64_t bandTop = std::max(top, cellRow * kCell);
    const int64_t bandBottom = std::min(bottom, cellRow * kCell + kCell);
    // Which cells of this band need their pixels written; runs of them are
    // copied row by row.
    std::array<bool, kCellColumns> write{};
    for (int64_t col = left / kCell; col <= (right - 1) / kCell; ++col) {
      CellSource& known = cells_[static_cast<size_t>(cellRow * kCellColumns + col)];
      const bool whole = col * kCell >= left && col * kCell + kCell <= right &&
                         bandTop == cellRow * kCell && bandBottom == cellRow * kCell + kCell;
      if (!whole) {
        known = CellSource{};
        write[static_cast<size_t>(col)] = true;
        continue;
      }
      const CellSource wanted{static_cast<int32_t>(current_),
                              static_cast<int32_t>(col * kCell + offsetX),
                              static_cast<int32_t>(cellRow * kCell + offsetY)};
      write[static_cast<size_t>(col)] = !(known == wanted);
      known = wanted;
    }
    for (int64_t col = left / kCell; col <= (right - 1) / kCell; ++col) {
      if (!write[static_cast<size_t>(col)]) continue;
      int64_t end = col;
      while (end + 1 <= (right - 1) / kCell && write[static_cast<size_t>(end + 1)]) ++end;
      const int64_t runLeft = std::max(left, col * kCell);
      const int64_t runRight = std::min(right, end * kCell + kCell);
      const size_t bytes = static_cast<size_t>(runRight - runLeft) * sizeof(Pixel);
      MarkRowsWritten(bandTop, bandBottom);
      for (int64_t y = bandTop; y < bandBottom; ++y) {
        std::memcpy(back_.Row(static_cast<int32_t>(y)) + runLeft,
                    source.Row(static_cast<int32_t>(y + offsetY)) + (runLeft + offsetX), bytes);
      }
      col = end;
    }
  }
}

void SoftwareCanvas::DrawMasked(int32_t destX, int32_t destY, int32_t width, int32_t height,
                                int32_t maskX, int32_t maskY, int32_t pictureX,
                                int32_t pictureY) {
  const Span mask = Clip(destX, destY, width, height, maskX, maskY);
  const Span picture = Clip(destX, destY, width, height, pictureX, pictureY);
  ForgetCells(int64_t{destX} + mask.x0, int64_t{destY} + mask.y0, int64_t{destX} + mask.x1,
              int64_t{destY} + mask.y1);
  ForgetCells(int64_t{destX} + picture.x0, int64_t{destY} + picture.y0,
              int64_t{destX} + picture.x1, int64_t{destY} + picture.y1);
  if (mask.x0 == picture.x0 && mask.x1 == picture.x1 && mask.y0 == picture.y0 &&
      mask.y1 == picture.y1) {
    // Both transfers cover the same pixels: AND and OR in one pass.
    const Surface& source = sheets_[current_];
    const size_t count = mask.count();
    if (count > 0) MarkRowsWritten(int64_t{destY} + mask.y0, int64_t{destY} + mask.y1);
    for (int64_t row = mask.y0; row < mask.y1; ++row) {
      Pixel* __restrict d = back_.Row(static_cast<int32_t>(destY + row)) + (destX + mask.x0);
      const Pixel* __restrict m = source.Row(static_cast<int32_t>(maskY + row)) + (maskX + mask.x0);
      const Pixel* __restrict p =
          source.Row(static_cast<int32_t>(pictureY + row)) + (pictureX + mask.x0);
      for (size_t i = 0; i < count; ++i) d[i] = (d[i] & m[i]) | p[i];
    }
    return;
  }
  Transfer(destX, destY, width, height, maskX, maskY, Rop::kAnd);
  Transfer(destX, destY, width, height, pictureX, pictureY, Rop::kOr);
}

void SoftwareCanvas::ReadBackBuffer(Surface& out) { out = back_; }

// Only pixels that lie inside both the back buffer and the current sheet take
// part; the rest of the rectangle changes nothing. 64-bit bounds keep extreme
// arguments from overflowing.
SoftwareCanvas::Span SoftwareCanvas::Clip(int32_t destX, int32_t destY, int32_t width,
                                          int32_t height, int32_t srcX, int32_t srcY) const {
  const Surface& source = sheets_[current_];
  const int64_t dx = destX, dy = destY, sx = srcX, sy = srcY;
  Span span;
  span.x0 = std::max<int64_t>({0, -dx, -sx});
  span.y0 = std::max<int64_t>({0, -dy, -sy});
  span.x1 = std::min<int64_t>({width, back_.width - dx, source.width - sx});
  span.y1 = std::min<int64_t>({height, back_.height - dy, source.height - sy});
  if (span.x0 >= span.x1 || span.y0 >= span.y1) span = Span{};
  return span;
}

void SoftwareCanvas::Transfer(int32_t destX, int32_t destY, int32_t width, int32_t height,
                              int32_t srcX, int32_t srcY, Rop rop) {
  const Surface& source = sheets_[current_];
  const Span span = Clip(destX, destY, width, height, srcX, srcY);
  const int64_t dx = destX, dy = destY, sx = srcX, sy = srcY;
  const int64_t x0 = span.x0, y0 = span.y0, y1 = span.y1;
  const size_t count = span.count();
  if (count > 0) MarkRowsWritten(dy + y0, dy + y1);

  for (int64_t row = y0; row < y1; ++row) {
    // The back buffer and a sheet never share pixels; saying so lets the
    // AND and OR loops run on whole vectors.
    Pixel* __restrict d = back_.Row(static_cast<int32_t>(dy + row)) + (dx + x0);
    const Pixel* __restrict s = source.Row(static_cast<int32_t>(sy + row)) + (sx + x0);
    switch (rop) {
      case Rop::kAnd:
        for (size_t i = 0; i < count; ++i) d[i] &= s[i];
        break;
      case Rop::kOr:
        for (size_t i = 0; i < count; ++i) d[i] |= s[i];
        break;
    }
  }
}

Surface MissingSheetPattern(Sheet sheet) {
  const SheetInfo& info = InfoOf(sheet);
  constexpr Pixel kMagenta = Rgb(255, 0, 255);
  constexpr int32_t kSquare = 8;
  Surface pattern(info.minWidth, info.minHeight, kBlack);
  for (int32_t y = 0; y < pattern.height; ++y) {
    Pixel* row = pattern.Row(y);
    for (int32_t x = 0; x < pattern.width; ++x) {
      if (((x / kSquare) + (y / kSquare)) % 2 == 0) row[x] = kMagenta;
    }
  }
  return pattern;
}

std::vector<std::string> LoadSheets(SoftwareCanvas& canvas, const std::string& directory) {
  std::vector<std::string> problems;
  for (int32_t i = 0; i < kSheetCount; ++i) {
    const auto which = static_cast<Sheet>(i);
    const std::string name = InfoOf(which).fileName;
    const std::string path = directory.empty() ? name : directory + "/" + name;
    Surface pixels;
    std::string error;
    if (ReadBmpFile(path, pixels, error)) {
      canvas.SetSheet(which, std::move(pixels));
    } else {
      problems.push_back(error);
      canvas.SetSheet(which, MissingSheetPattern(which));
    }
  }
  return problems;
}

}  // namespace velmora
