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
  const Span mask = Clip(destX, destY, width, height, maskX, maskY);
  const Span picture = Clip(destX, destY, width, height, pictureX, pictureY);
  if (mask.x0 == picture.x0 && mask.x1 == picture.x1 && mask.y0 == picture.y0 &&
      mask.y1 == picture.y1) {
    // Both transfers cover the same pixels: AND and OR in one pass.
    const Surface& source = sheets_[current_];
    const size_t count = mask.count();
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
