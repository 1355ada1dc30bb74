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

void SoftwareCanvas::DrawOpaque(int32_t destX, int32_t destY, int32_t width, int32_t height,
                                int32_t srcX, int32_t srcY) {
  Transfer(destX, destY, width, height, srcX, srcY, Rop::kCopy);
}

void SoftwareCanvas::DrawMasked(int32_t destX, int32_t destY, int32_t width, int32_t height,
                                int32_t maskX, int32_t maskY, int32_t pictureX,
                                int32_t pictureY) {
  Transfer(destX, destY, width, height, maskX, maskY, Rop::kAnd);
  Transfer(destX, destY, width, height, pictureX, pictureY, Rop::kOr);
}

void SoftwareCanvas::ReadBackBuffer(Surface& out) { out = back_; }

// Only pixels that lie inside both the back buffer and the current sheet take
// part; the rest of the rectangle changes nothing. 64-bit bounds keep extreme
// arguments from overflowing.
void SoftwareCanvas::Transfer(int32_t destX, int32_t destY, int32_t width, int32_t height,
                              int32_t srcX, int32_t srcY, Rop rop) {
  const Surface& source = sheets_[current_];
  const int64_t dx = destX, dy = destY, sx = srcX, sy = srcY;
  const int64_t x0 = std::max<int64_t>({0, -dx, -sx});
  const int64_t y0 = std::max<int64_t>({0, -dy, -sy});
  const int64_t x1 = std::min<int64_t>({width, back_.width - dx, source.width - sx});
  const int64_t y1 = std::min<int64_t>({height, back_.height - dy, source.height - sy});
  if (x0 >= x1 || y0 >= y1) return;
  const size_t count = static_cast<size_t>(x1 - x0);

  for (int64_t row = y0; row < y1; ++row) {
    // The back buffer and a sheet never share pixels; saying so lets the
    // AND and OR loops run on whole vectors.
    Pixel* __restrict d = back_.Row(static_cast<int32_t>(dy + row)) + (dx + x0);
    const Pixel* __restrict s = source.Row(static_cast<int32_t>(sy + row)) + (sx + x0);
    switch (rop) {
      case Rop::kCopy:
        std::memcpy(d, s, count * sizeof(Pixel));
        break;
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
