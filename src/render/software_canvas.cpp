#include "render/software_canvas.h"

#include <algorithm>
#include <cstddef>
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

namespace {

// Whether a width x height rectangle at (x, y) lies wholly on `surface`,
// the size positive. Every bound is compared as a difference that cannot
// overflow: the sizes are positive first.
inline bool Fits(int32_t x, int32_t y, int32_t width, int32_t height, const Surface& surface) {
  return x >= 0 && y >= 0 && x <= surface.width - width && y <= surface.height - height;
}

}  // namespace

// Almost every draw of the game lies wholly on the back buffer and on its
// sheet; those skip the general clip and are put off at the cost of one
// slot's stores.
void SoftwareCanvas::DrawOpaque(int32_t destX, int32_t destY, int32_t width, int32_t height,
                                int32_t srcX, int32_t srcY) {
  if (width > 0 && height > 0 && Fits(destX, destY, width, height, back_) &&
      Fits(srcX, srcY, width, height, sheets_[current_])) {
    if (count_ == kMaxOps) Settle();
    ops_[frame_][count_++] = Op{Op::kCopy, static_cast<int32_t>(current_), destX, destY, destX + width,
                                destY + height, srcX, srcY, 0, 0};
    return;
  }
  const Span span = Clip(destX, destY, width, height, srcX, srcY);
  if (!span.empty()) Record(Op::kCopy, destX, destY, span, srcX, srcY);
}

void SoftwareCanvas::DrawMasked(int32_t destX, int32_t destY, int32_t width, int32_t height,
                                int32_t maskX, int32_t maskY, int32_t pictureX,
                                int32_t pictureY) {
  const Surface& source = sheets_[current_];
  if (width > 0 && height > 0 && Fits(destX, destY, width, height, back_) &&
      Fits(maskX, maskY, width, height, source) && Fits(pictureX, pictureY, width, height, source)) {
    if (count_ == kMaxOps) Settle();
    ops_[frame_][count_++] = Op{Op::kMasked, static_cast<int32_t>(current_), destX, destY, destX + width,
                                destY + height, maskX, maskY, pictureX, pictureY};
    return;
  }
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

const SoftwareCanvas::DrawnRun* SoftwareCanvas::RunBefore() const {
  const Runs& mine = runs_[frame_];
  const Runs& last = runs_[1 - frame_];
  if (mine.count >= last.count) return nullptr;
  const DrawnRun& before = last.run[mine.count];
  return before.firstOp + before.opCount <= lastCount_ ? &before : nullptr;
}

// The transfers of a draw follow from it, the current sheet and the sizes of
// the sheets and the back buffer; a sheet that is set or edited forgets the
// last frame's runs. So the same draws from the same sheet make the very
// transfers they made last time.
void SoftwareCanvas::Repeat(const DrawnRun& before) {
  // Taken over at the same index after a prefix known to be the last
  // frame's, they lengthen that prefix.
  if (samePrefix_ == count_ && before.firstOp == count_) samePrefix_ = count_ + before.opCount;
  std::memcpy(ops_[frame_].data() + count_, ops_[1 - frame_].data() + before.firstOp,
              before.opCount * sizeof(Op));
  count_ += before.opCount;
}

void SoftwareCanvas::Keep(const DrawnRun& run) {
  Runs& mine = runs_[frame_];
  mine.drawsUsed += run.drawCount;
  mine.inputsUsed += run.inputSize;
  mine.run[mine.count++] = run;
}

void SoftwareCanvas::DrawRun(const RunDraw* draws, size_t count) {
  // An empty run draws nothing and keeps nothing (its draws may be null,
  // which no memcmp or memcpy may be handed).
  if (count == 0) return;
  const Runs& mine = runs_[frame_];
  // Each draw makes two transfers at most; a run that might not fit in the
  // frame's list, or one past the few kept, is drawn one by one.
  if (mine.count == kMaxRuns || count > kMaxOps - mine.drawsUsed || 2 * count > kMaxOps - count_) {
    Canvas::DrawRun(draws, count);
    return;
  }
  DrawnRun run;
  run.firstOp = count_;
  run.firstDraw = mine.drawsUsed;
  run.drawCount = count;
  run.sheet = current_;
  const DrawnRun* before = RunBefore();
  if (before != nullptr && before->build == nullptr && before->drawCount == count && before->sheet == current_ &&
      std::memcmp(runDraws_[1 - frame_].data() + before->firstDraw, draws, count * sizeof(RunDraw)) == 0) {
    Repeat(*before);
  } else {
    Canvas::DrawRun(draws, count);
  }
  run.opCount = count_ - run.firstOp;
  std::memcpy(runDraws_[frame_].data() + run.firstDraw, draws, count * sizeof(RunDraw));
  Keep(run);
}

void SoftwareCanvas::DrawRunFrom(const void* inputs, size_t size, RunBuilder build) {
  const Runs& mine = runs_[frame_];
  if (mine.count == kMaxRuns || size > kMaxRunInputs - mine.inputsUsed ||
      2 * kMaxBuiltRunDraws > kMaxOps - count_) {
    Canvas::DrawRun(built_.data(), build(inputs, built_.data()));
    return;
  }
  DrawnRun run;
  run.firstOp = count_;
  run.sheet = current_;
  run.build = build;
  run.firstInput = mine.inputsUsed;
  run.inputSize = size;
  const DrawnRun* before = RunBefore();
  if (before != nullptr && before->build == build && before->inputSize == size && before->sheet == current_ &&
      (size == 0 || std::memcmp(runInputs_[1 - frame_].data() + before->firstInput, inputs, size) == 0)) {
    Repeat(*before);
  } else {
    Canvas::DrawRun(built_.data(), build(inputs, built_.data()));
  }
  run.opCount = count_ - run.firstOp;
  if (size > 0) std::memcpy(runInputs_[frame_].data() + run.firstInput, inputs, size);
  Keep(run);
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
  // Most frames of play repeat the last one draw for draw: one comparison
  // of the two lists tells, and nothing is to be drawn.
  // The transfers of the frame's first repeated runs are known to be the
  // last frame's and are not compared again.
  const size_t common = std::min(count_, lastCount_);
  const size_t known = std::min(samePrefix_, common);
  if (count_ == lastCount_ && std::memcmp(frame + known, last + known, (count_ - known) * sizeof(Op)) == 0) {
    count_ = 0;
    frame_ = 1 - frame_;
    BeginFrameRuns();
    return;
  }

  // Pair the transfers in order, each with an equal one not far ahead in the
  // last frame; what stays unpaired on either side marks pixels to redraw.
  // The pixels are kept as a few rectangles while they fit, and as spans
  // of rows (any number of them, coarser) from the first that does not.
  changedRects_.Clear();
  bool many = false;
  auto mark = [this, &many](const Op& op) {
    if (!many && changedRects_.Add({op.x0, op.y0, op.x1, op.y1})) return;
    if (!many) {
      many = true;
      changed_.Clear();
      for (size_t i = 0; i < changedRects_.size(); ++i) {
        const ChangedRects::Rect& r = changedRects_[i];
        changed_.Add(r.x0, r.y0, r.x1, r.y1);
      }
    }
    changed_.Add(op.x0, op.y0, op.x1, op.y1);
  };
  // The transfers both frames begin with pair in place, each with the one
  // at its own index, as the loop below would pair them: they are skipped
  // a block at a time (the panel and the map, most of a frame).
  size_t same = known;
  constexpr size_t kBlock = 16;
  while (same + kBlock <= common && std::memcmp(frame + same, last + same, kBlock * sizeof(Op)) == 0) {
    same += kBlock;
  }
  while (same < common && frame[same] == last[same]) ++same;
  size_t next = same;
  for (size_t i = same; i < count_; ++i) {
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

  if (many) {
    const int32_t top = changed_.Top(), bottom = changed_.Bottom();
    for (size_t i = 0; i < count_; ++i) {
      if (frame[i].y1 > top && frame[i].y0 < bottom) Run(frame[i]);
    }
  } else if (changedRects_.size() > 0) {
    ChangedRects::Rect around = changedRects_[0];
    for (size_t i = 1; i < changedRects_.size(); ++i) {
      const ChangedRects::Rect& r = changedRects_[i];
      around = {std::min(around.x0, r.x0), std::min(around.y0, r.y0), std::max(around.x1, r.x1),
                std::max(around.y1, r.y1)};
    }
    for (size_t i = 0; i < count_; ++i) {
      const Op& op = frame[i];
      if (op.y1 > around.y0 && op.y0 < around.y1 && op.x1 > around.x0 && op.x0 < around.x1) RunInRects(op);
    }
  }
  lastCount_ = count_;
  count_ = 0;
  frame_ = 1 - frame_;
  BeginFrameRuns();
}

// Carries out one transfer inside each changed rectangle it meets.
void SoftwareCanvas::RunInRects(const Op& op) const {
  const Surface& source = sheets_[static_cast<size_t>(op.sheet)];
  changedRects_.ForEachMeeting({op.x0, op.y0, op.x1, op.y1}, [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    written_.Add(x0, y0, x1, y1);
    Transfer(op, source, y0, y1, x0, x1);
  });
}

// Carries out one transfer where it meets the changed pixels. Rows whose
// changed blocks are the same are taken together: a sprite's rows mostly are.
void SoftwareCanvas::Run(const Op& op) const {
  const RowSpans::Blocks cover = RowSpans::Blocks::Covering(op.x0, op.x1);
  const Surface& source = sheets_[static_cast<size_t>(op.sheet)];
  int32_t y = op.y0;
  while (y < op.y1) {
    const int32_t band = y / RowSpans::kBand;
    if ((changed_.Band(band) & cover).none()) {
      y = (band + 1) * RowSpans::kBand;
      continue;
    }
    const RowSpans::Blocks blocks = changed_.Row(y) & cover;
    int32_t end = y + 1;
    while (end < op.y1 && (changed_.Row(end) & cover) == blocks) ++end;
    if (!blocks.none()) {
      written_.AddRows(y, end, blocks);
      blocks.ForEachRun([&](int32_t from, int32_t to) { Transfer(op, source, y, end, from, to); });
    }
    y = end;
  }
}

namespace {

// Rows of pixels d -> blend(d, a, p): `count` of each row (`kWidth` when it
// is not 0, a loop of fixed length that unrolls into a few vector steps).
// The back buffer and a sheet never share pixels; saying so lets the loops
// run on whole vectors.
template <size_t kWidth, typename Blend>
void BlendRows(Pixel* d, const Pixel* a, const Pixel* p, size_t count, int32_t rows, ptrdiff_t backStride,
               ptrdiff_t sheetStride, Blend blend) {
  const size_t n = kWidth != 0 ? kWidth : count;
  for (int32_t r = 0; r < rows; ++r, d += backStride, a += sheetStride, p += sheetStride) {
    Pixel* __restrict to = d;
    const Pixel* __restrict from = a;
    const Pixel* __restrict picture = p;
    for (size_t i = 0; i < n; ++i) to[i] = blend(to[i], from[i], picture[i]);
  }
}

template <size_t kWidth>
void TransferRows(int32_t kind, Pixel* d, const Pixel* a, const Pixel* p, size_t count, int32_t rows,
                  ptrdiff_t backStride, ptrdiff_t sheetStride) {
  switch (kind) {
    case 0:  // copy
      BlendRows<kWidth>(d, a, p, count, rows, backStride, sheetStride, [](Pixel, Pixel s, Pixel) { return s; });
      break;
    case 1:  // AND
      BlendRows<kWidth>(d, a, p, count, rows, backStride, sheetStride, [](Pixel t, Pixel s, Pixel) { return t & s; });
      break;
    case 2:  // OR
      BlendRows<kWidth>(d, a, p, count, rows, backStride, sheetStride, [](Pixel t, Pixel s, Pixel) { return t | s; });
      break;
    default:  // AND the mask, OR the picture
      BlendRows<kWidth>(d, a, p, count, rows, backStride, sheetStride,
                        [](Pixel t, Pixel m, Pixel q) { return (t & m) | q; });
      break;
  }
}

}  // namespace

// One transfer over rows [y0, y1) and the columns of [from, to) it covers.
void SoftwareCanvas::Transfer(const Op& op, const Surface& source, int32_t y0, int32_t y1, int32_t from,
                              int32_t to) const {
  static_assert(Op::kCopy == 0 && Op::kAnd == 1 && Op::kOr == 2, "TransferRows knows the kinds by number");
  const int32_t x0 = std::max(from, op.x0), x1 = std::min(to, op.x1);
  const size_t count = static_cast<size_t>(x1 - x0);
  const int32_t column = x0 - op.x0;
  const int32_t dy = y0 - op.y0;
  Pixel* d = back_.Row(y0) + x0;
  const Pixel* a = source.Row(op.sy + dy) + op.sx + column;
  // The picture of a masked draw; the others read none.
  const Pixel* p = op.kind == Op::kMasked ? source.Row(op.py + dy) + op.px + column : a;
  const ptrdiff_t backStride = back_.width, sheetStride = source.width;
  // A sprite's whole row is 32 pixels, a tile's too.
  if (count == 32) {
    TransferRows<32>(op.kind, d, a, p, count, y1 - y0, backStride, sheetStride);
  } else {
    TransferRows<0>(op.kind, d, a, p, count, y1 - y0, backStride, sheetStride);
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

SheetReadings CheckSheets(const std::string& directory) {
  SheetReadings readings;
  for (int32_t i = 0; i < kSheetCount; ++i) {
    SheetReading& reading = readings[static_cast<size_t>(i)];
    reading.path = SheetPath(static_cast<Sheet>(i), directory);
    CheckBmpFile(reading.path, reading.size, reading.problem);
  }
  return readings;
}

SheetReadings LoadSheets(SoftwareCanvas& canvas, const std::string& directory) {
  SheetReadings readings;
  for (int32_t i = 0; i < kSheetCount; ++i) {
    const auto which = static_cast<Sheet>(i);
    SheetReading& reading = readings[static_cast<size_t>(i)];
    reading.path = SheetPath(which, directory);
    Surface pixels;
    if (ReadBmpFile(reading.path, pixels, reading.problem)) {
      reading.size = PictureSize{pixels.width, pixels.height};
      canvas.SetSheet(which, std::move(pixels));
    } else {
      canvas.SetSheet(which, MissingSheetPattern(which));
    }
  }
  return readings;
}

}  // namespace velmora
