#include "render/software_canvas.h"

#include <algorithm>
#include <cstring>

#include "render/bmp.h"
#include "sheets/layout.h"

namespace velmora {

SoftwareCanvas::SoftwareCanvas() : back_(kScreenWidth, kScreenHeight, kBlack) {
  written_.AddAll();
}

void SoftwareCanvas::SelectSheet(Sheet sheet) {
  const auto index = static_cast<size_t>(sheet);
  if (index < sheets_.size()) current_ = index;
}

Surface& SoftwareCanvas::EditBackBuffer() {
  Settle();
  ForgetLastFrame();
  written_.AddAll();
  return back_;
}

Surface& SoftwareCanvas::EditSheet(Sheet which) {
  // What was drawn so far was drawn with the old pixels.
  Settle();
  ForgetLastFrame();
  return sheets_[static_cast<size_t>(which)];
}

void SoftwareCanvas::SetSheet(Sheet which, Surface pixels) {
  Settle();
  ForgetLastFrame();
  sheets_[static_cast<size_t>(which)] = std::move(pixels);
}

// Fills the next slot of the frame in place: a transfer is put off at the
// cost of a few stores.
SoftwareCanvas::Op& SoftwareCanvas::Record(int32_t kind, int32_t destX, int32_t destY,
                                           const Span& span, int32_t srcX, int32_t srcY) {
  if (count_ == kMaxOps) Settle();
  Op& op = ops_[frame_][count_++];
  op.kind = kind;
  op.sheet = static_cast<int32_t>(current_);
  op.x0 = static_cast<int32_t>(destX + span.x0);
  op.y0 = static_cast<int32_t>(destY + span.y0);
  op.x1 = static_cast<int32_t>(destX + span.x1);
  op.y1 = static_cast<int32_t>(destY + span.y1);
  op.sx = static_cast<int32_t>(srcX + span.x0);
  op.sy = static_cast<int32_t>(srcY + span.y0);
  op.px = 0;
  op.py = 0;
  return op;
}

void SoftwareCanvas::DrawOpaque(int32_t destX, int32_t destY, int32_t width, int32_t height,
                                int32_t srcX, int32_t srcY) {
  const Span span = Clip(destX, destY, width, height, srcX, srcY);
  if (!span.empty()) Record(Op::kCopy, destX, destY, span, srcX, srcY);
}

void SoftwareCanvas::DrawMasked(int32_t destX, int32_t destY, int32_t width, int32_t height,
                                int32_t maskX, int32_t maskY, int32_t pictureX,
                                int32_t pictureY) {
  const Span mask = Clip(destX, destY, width, height, maskX, maskY);
  const Span picture = Clip(destX, destY, width, height, pictureX, pictureY);
  if (mask.x0 == picture.x0 && mask.x1 == picture.x1 && mask.y0 == picture.y0 &&
      mask.y1 == picture.y1) {
    // Both transfers cover the same pixels: AND and OR in one pass.
    if (mask.empty()) return;
    Op& op = Record(Op::kMasked, destX, destY, mask, maskX, maskY);
    op.px = static_cast<int32_t>(pictureX + mask.x0);
    op.py = static_cast<int32_t>(pictureY + mask.y0);
    return;
  }
  if (!mask.empty()) Record(Op::kAnd, destX, destY, mask, maskX, maskY);
  if (!picture.empty()) Record(Op::kOr, destX, destY, picture, pictureX, pictureY);
}

void SoftwareCanvas::ReadBackBuffer(Surface& out) { out = backBuffer(); }

// Only pixels that lie inside both the back buffer and the current sheet take
// part; the rest of the rectangle changes nothing. 64-bit bounds keep extreme
// arguments from overflowing.
SoftwareCanvas::Span SoftwareCanvas::Clip(int32_t destX, int32_t destY, int32_t width,
                                          int32_t height, int32_t srcX, int32_t srcY) const {
  const Surface& source = sheets_[current_];
  const int64_t dx = destX, dy = destY, sx = srcX, sy = srcY;
  Span span;
  span.x0 = std::max(int64_t{0}, std::max(-dx, -sx));
  span.y0 = std::max(int64_t{0}, std::max(-dy, -sy));
  span.x1 = std::min(int64_t{width}, std::min(back_.width - dx, source.width - sx));
  span.y1 = std::min(int64_t{height}, std::min(back_.height - dy, source.height - sy));
  if (span.x0 >= span.x1 || span.y0 >= span.y1) span = Span{};
  return span;
}

void SoftwareCanvas::Settle() const {
  if (count_ == 0) return;  // the last frame still tells what the pixels hold
  const Op* frame = ops_[frame_].data();
  const Op* last = ops_[1 - frame_].data();

  // Pair the transfers in order, each with an equal one not far ahead in the
  // last frame; what stays unpaired on either side marks pixels to redraw.
  changed_.Clear();
  auto mark = [this](const Op& op) { changed_.Add(op.x0, op.y0, op.x1, op.y1); };
  size_t next = 0;
  for (size_t i = 0; i < count_; ++i) {
    const size_t end = std::min(lastCount_, next + kLookAhead);
    size_t found = end;
    for (size_t k = next; k < end; ++k) {
      if (last[k] == frame[i]) {
        found = k;
        break;
      }
    }
    if (found == end) {
      mark(frame[i]);
      continue;
    }
    for (size_t k = next; k < found; ++k) mark(last[k]);
    next = found + 1;
  }
  for (size_t k = next; k < lastCount_; ++k) mark(last[k]);

  if (!changed_.Empty()) {
    for (size_t i = 0; i < count_; ++i) Run(frame[i]);
  }
  lastCount_ = count_;
  count_ = 0;
  frame_ = 1 - frame_;
}

// Carries out one transfer where it meets the changed pixels.
void SoftwareCanvas::Run(const Op& op) const {
  const RowSpans::Blocks cover = RowSpans::Blocks::Covering(op.x0, op.x1);
  const Surface& source = sheets_[static_cast<size_t>(op.sheet)];
  for (int32_t band = op.y0 / RowSpans::kBand; band <= (op.y1 - 1) / RowSpans::kBand; ++band) {
    if ((changed_.Band(band) & cover).none()) continue;
    const int32_t top = std::max(op.y0, band * RowSpans::kBand);
    const int32_t bottom = std::min(op.y1, band * RowSpans::kBand + RowSpans::kBand);
    for (int32_t y = top; y < bottom; ++y) {
      const RowSpans::Blocks blocks = changed_.Row(y) & cover;
      if (blocks.none()) continue;
      written_.AddRow(y, blocks);
      const int32_t dy = y - op.y0;
      const Pixel* first = source.Row(op.sy + dy);
      const Pixel* second = op.kind == Op::kMasked ? source.Row(op.py + dy) : nullptr;
      Pixel* row = back_.Row(y);
      blocks.ForEachRun([&](int32_t from, int32_t to) {
        const int32_t x0 = std::max(from, op.x0), x1 = std::min(to, op.x1);
        const size_t count = static_cast<size_t>(x1 - x0);
        // The back buffer and a sheet never share pixels; saying so lets the
        // AND and OR loops run on whole vectors.
        Pixel* __restrict d = row + x0;
        const Pixel* __restrict a = first + (op.sx + (x0 - op.x0));
        switch (op.kind) {
          case Op::kCopy:
            std::memcpy(d, a, count * sizeof(Pixel));
            break;
          case Op::kAnd:
            for (size_t i = 0; i < count; ++i) d[i] &= a[i];
            break;
          case Op::kOr:
            for (size_t i = 0; i < count; ++i) d[i] |= a[i];
            break;
          default: {
            const Pixel* __restrict p = second + (op.px + (x0 - op.x0));
            for (size_t i = 0; i < count; ++i) d[i] = (d[i] & a[i]) | p[i];
            break;
          }
        }
      });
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

// A sheet may be larger than the game reads (other art of the same layout):
// it is read at whatever size its file holds, within the reader's bounds.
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
