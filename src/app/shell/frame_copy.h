#pragma once
// Shows the 0x00RRGGBB back buffer in a window's pixel memory in whatever
// packed format the window has, scaled by whole pixels into the top-left
// corner. Free of SDL headers so that the unit tests and the benchmark can
// use it; the shell fills in the layout from the window surface's format.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/shell/row_changes.h"
#include "base/prefetch.h"
#include "render/row_spans.h"
#include "render/surface.h"

namespace velmora {

struct PixelLayout {
  int32_t bytesPerPixel = 4;  // 2, 3 or 4
  uint32_t redShift = 16, greenShift = 8, blueShift = 0;
  uint32_t redLoss = 0, greenLoss = 0, blueLoss = 0;  // low bits dropped from each 8-bit channel
  uint32_t opaqueBits = 0;  // the alpha mask, set in every pixel

  // Four bytes with red, green and blue where the frame has them: a pixel is
  // the frame's value with the alpha bits set.
  bool IsFrameOrder() const {
    return bytesPerPixel == 4 && redShift == 16 && greenShift == 8 && blueShift == 0 &&
           redLoss == 0 && greenLoss == 0 && blueLoss == 0 && (opaqueBits & 0xFFFFFF) == 0;
  }
  uint32_t Encode(Pixel p) const {
    return ((RedOf(p) >> redLoss) << redShift) | ((GreenOf(p) >> greenLoss) << greenShift) |
           ((BlueOf(p) >> blueLoss) << blueShift) | opaqueBits;
  }
};

// A window's pixels: rows `pitch` bytes apart, each pixel a native-endian
// integer of `layout.bytesPerPixel` bytes, as SDL lays out packed formats.
struct PixelTarget {
  uint8_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t pitch = 0;
  PixelLayout layout;
};

// A rectangle of window pixels.
struct WindowRect {
  int32_t x = 0, y = 0, w = 0, h = 0;
};

namespace frame_copy_detail {

inline void Store(uint8_t* at, int32_t bytes, uint32_t value) {
  if (bytes == 4) {
    std::memcpy(at, &value, 4);
  } else if (bytes == 2) {
    const uint16_t half = static_cast<uint16_t>(value);
    std::memcpy(at, &half, 2);
  } else {
    // Three bytes: the low three of the value in memory order.
    const uint16_t probe = 1;
    uint8_t first = 0;
    std::memcpy(&first, &probe, 1);
    const bool little = first == 1;
    at[0] = static_cast<uint8_t>(little ? value : value >> 16);
    at[1] = static_cast<uint8_t>(value >> 8);
    at[2] = static_cast<uint8_t>(little ? value >> 16 : value);
  }
}

inline void FillSpan(PixelTarget& target, int32_t y, int32_t x0, int32_t x1, uint32_t value) {
  uint8_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
  const int32_t bytes = target.layout.bytesPerPixel;
  for (int32_t x = x0; x < x1; ++x) Store(row + static_cast<std::ptrdiff_t>(x) * bytes, bytes, value);
}

// `count` window pixels from `source`, each frame pixel kScale times, in the
// frame's own order with the alpha bits set. A surface row need not start
// on a 4-byte boundary: stores go through memcpy, which compiles to a plain
// store where that is allowed.
template <int32_t kScale>
inline void Magnify(uint8_t* to, const Pixel* source, int32_t count, uint32_t opaque) {
  const int32_t whole = count / kScale;
  for (int32_t i = 0; i < whole; ++i) {
    const uint32_t v = source[i] | opaque;
    for (int32_t k = 0; k < kScale; ++k) std::memcpy(to + static_cast<std::ptrdiff_t>(i * kScale + k) * 4, &v, 4);
  }
  // The right edge of the window may cut the last one.
  if (whole * kScale == count) return;
  const uint32_t cut = source[whole] | opaque;
  for (int32_t i = whole * kScale; i < count; ++i) std::memcpy(to + static_cast<std::ptrdiff_t>(i) * 4, &cut, 4);
}

// Frame pixels [x0, x1) of frame row y, each as a scale x scale block of the
// target, clipped to the target. The first window row of the block is
// written pixel by pixel, the others are copies of it. `frameOrder` is
// target.layout.IsFrameOrder(), asked once for many spans.
inline void WriteSpan(const Surface& frame, int32_t y, int32_t x0, int32_t x1, int32_t scale, bool frameOrder,
                      PixelTarget& target) {
  const int32_t top = y * scale;
  const int32_t bottom = std::min(top + scale, target.height);
  const int32_t left = x0 * scale;
  const int32_t right = std::min(x1 * scale, target.width);
  if (top >= bottom || left >= right) return;
  const PixelLayout& layout = target.layout;
  const int32_t bytes = layout.bytesPerPixel;
  uint8_t* first = target.pixels + static_cast<std::ptrdiff_t>(top) * target.pitch +
                   static_cast<std::ptrdiff_t>(left) * bytes;
  const Pixel* source = frame.Row(y) + x0;
  const int32_t count = right - left;
  if (frameOrder) {
    const uint32_t opaque = layout.opaqueBits;
    switch (scale) {
      case 1:
        if (opaque == 0) {
          std::memcpy(first, source, static_cast<size_t>(count) * 4);
        } else {
          Magnify<1>(first, source, count, opaque);
        }
        break;
      case 2:
        Magnify<2>(first, source, count, opaque);
        break;
      case 3:
        Magnify<3>(first, source, count, opaque);
        break;
      case 4:
        Magnify<4>(first, source, count, opaque);
        break;
      default:
        for (int32_t i = 0; i < count; ++i) {
          const uint32_t v = source[i / scale] | opaque;
          std::memcpy(first + static_cast<std::ptrdiff_t>(i) * 4, &v, 4);
        }
        break;
    }
  } else {
    int32_t i = 0;
    for (const Pixel* p = source; i < count; ++p) {
      const uint32_t v = layout.Encode(*p);
      for (int32_t k = 0; k < scale && i < count; ++k, ++i) {
        Store(first + static_cast<std::ptrdiff_t>(i) * bytes, bytes, v);
      }
    }
  }
  const size_t rowBytes = static_cast<size_t>(count) * static_cast<size_t>(bytes);
  for (int32_t row = top + 1; row < bottom; ++row) {
    std::memcpy(first + static_cast<std::ptrdiff_t>(row - top) * target.pitch, first, rowBytes);
  }
}

}  // namespace frame_copy_detail

// Paints everything of the target outside the scaled frame with `color`.
inline void FillOutsideFrame(const Surface& frame, int32_t scale, Pixel color, PixelTarget& target) {
  const uint32_t value = target.layout.Encode(color);
  const int32_t frameWidth = std::min(frame.width * scale, target.width);
  const int32_t frameHeight = std::min(frame.height * scale, target.height);
  for (int32_t y = 0; y < target.height; ++y) {
    const int32_t from = y < frameHeight ? frameWidth : 0;
    frame_copy_detail::FillSpan(target, y, from, target.width, value);
  }
}

// Keeps a window showing the frame. It knows what the window shows, looks
// only at the spans the canvas wrote since the last time, writes just the
// pixels among them that differ, and gathers what it wrote into a few
// rectangles for the window system. Where the window's pixels are the
// frame's own, with at most the alpha bits set, they are what it compares
// with; in any other format the window cannot say which colour it was
// given, and a copy of the frame shown is kept beside it. Nothing is
// allocated once the first frame is shown.
class FramePresenter {
 public:
  static constexpr size_t kMaxRects = 128;

  FramePresenter() { rects_.reserve(kMaxRects); }

  // The window's memory no longer shows the frame (a new surface, or the
  // window system lost it): the next Show writes all of it.
  void Invalidate() { stale_ = true; }
  bool stale() const { return stale_; }

  // Brings the target up to `frame` magnified `scale` times at its top-left
  // corner; `written` holds every frame pixel drawn since the last Show.
  // What else is drawn over the frame in the target is either drawn again
  // after every Show or taken away by Invalidate. Returns the window
  // rectangles that changed: after Invalidate, the one rectangle of the
  // whole scaled frame (the shell fills the border).
  const std::vector<WindowRect>& Show(const Surface& frame, const RowSpans& written, int32_t scale,
                                      PixelTarget& target) {
    rects_.clear();
    openCount_ = 0;
    joinRow_ = -1;
    const int32_t columns = std::min(frame.width, (target.width + scale - 1) / scale);
    const int32_t rows = std::min(frame.height, (target.height + scale - 1) / scale);
    if (columns <= 0 || rows <= 0) return rects_;
    const bool frameOrder = target.layout.IsFrameOrder();
    if (stale_ || frame.width != shownWidth_ || frame.height != shownHeight_ || frameOrder != inWindow_) {
      stale_ = false;
      shownWidth_ = frame.width;
      shownHeight_ = frame.height;
      inWindow_ = frameOrder;
      shown_ = inWindow_ ? Surface{} : frame;
      for (int32_t y = 0; y < rows; ++y) frame_copy_detail::WriteSpan(frame, y, 0, columns, scale, frameOrder, target);
      AddRect(target, scale, 0, 0, columns, rows);
      return rects_;
    }
    const int32_t end = std::min(rows, written.Bottom());
    // After the sleep between frames what the window shows is mostly out of
    // the cache: the lines of the written spans are all asked for at once,
    // before the first is compared, so that they come in together.
    for (int32_t y = written.Top(); y < end; ++y) {
      const RowChanges::Shown was = ShownRow(target, scale, y);
      written.Row(y).ForEachRun([&](int32_t x0, int32_t x1) {
        const int32_t shown = std::min(x1, columns) - x0;
        if (shown > 0) {
          PrefetchToRead(was.pixels + static_cast<std::ptrdiff_t>(x0) * was.stride,
                         static_cast<size_t>(shown) * static_cast<size_t>(was.stride));
        }
      });
    }
    for (int32_t y = written.Top(); y < end; ++y) {
      const RowSpans::Blocks& blocks = written.Row(y);
      if (blocks.none()) continue;
      const Pixel* now = frame.Row(y);
      changes_.Compare(now, ShownRow(target, scale, y), blocks, columns);
      if (!changes_.any()) continue;
      pixelsChanged_ += changes_.count();
      Pixel* copy = inWindow_ ? nullptr : shown_.Row(y);
      changes_.ForEachSpan([&](int32_t x0, int32_t x1) {
        if (copy != nullptr) std::memcpy(copy + x0, now + x0, static_cast<size_t>(x1 - x0) * sizeof(Pixel));
        if (pendingCount_ == kMaxPending) WritePending(frame, scale, frameOrder, target);
        pending_[pendingCount_++] = PendingSpan{y, x0, x1};
        PrefetchForWriting(target, scale, y, x0, x1);
      });
    }
    WritePending(frame, scale, frameOrder, target);
    for (size_t i = 0; i < openCount_; ++i) Close(target, scale, open_[i]);
    openCount_ = 0;
    joinRow_ = -1;
    return rects_;
  }

  // Frame pixels that changed, over every Show but the whole ones.
  int64_t pixelsChanged() const { return pixelsChanged_; }

 private:
  // What the window shows of frame row y: the first window row of the
  // scaled frame row, one pixel of each block, or the copy kept of it.
  RowChanges::Shown ShownRow(const PixelTarget& target, int32_t scale, int32_t y) const {
    if (!inWindow_) return RowChanges::Shown{reinterpret_cast<const uint8_t*>(shown_.Row(y)), 4, 0};
    return RowChanges::Shown{target.pixels + static_cast<std::ptrdiff_t>(y) * scale * target.pitch, 4 * scale,
                             target.layout.opaqueBits, target.width / scale};
  }

  // A span found changed, written once the spans after it are found too.
  struct PendingSpan {
    int32_t y, x0, x1;
  };
  // The window's memory is shared with the window system, which has read
  // the pixels last sent and holds their cache lines: each line written
  // must first be taken back from it. The lines of the changed spans are
  // all asked for, for writing, while the spans after them are still
  // being looked for, so that they come back together.
  static constexpr size_t kMaxPending = 2048;

  static void PrefetchForWriting(const PixelTarget& target, int32_t scale, int32_t y, int32_t x0, int32_t x1) {
    const int32_t bytes = target.layout.bytesPerPixel;
    const int32_t top = y * scale;
    const int32_t bottom = std::min(top + scale, target.height);
    const std::ptrdiff_t left = static_cast<std::ptrdiff_t>(x0) * scale * bytes;
    const std::ptrdiff_t right = static_cast<std::ptrdiff_t>(std::min(x1 * scale, target.width)) * bytes;
    for (int32_t row = top; row < bottom; ++row) {
      PrefetchToWrite(target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch + left,
                      static_cast<size_t>(right - left));
    }
  }

  void WritePending(const Surface& frame, int32_t scale, bool frameOrder, PixelTarget& target) {
    for (size_t i = 0; i < pendingCount_; ++i) {
      const PendingSpan& span = pending_[i];
      frame_copy_detail::WriteSpan(frame, span.y, span.x0, span.x1, scale, frameOrder, target);
      Join(target, scale, span.y, span.x0, span.x1);
    }
    pendingCount_ = 0;
  }

  // A rectangle still growing downwards, in frame pixels [x0, x1) x [y0, y1).
  struct Open {
    int32_t x0, y0, x1, y1;
  };
  static constexpr size_t kMaxOpen = 32;
  // Spans this close side by side may go into one rectangle.
  static constexpr int32_t kNear = 4;

  void Join(PixelTarget& target, int32_t scale, int32_t y, int32_t x0, int32_t x1) {
    // The rectangles that ended above this row are done: closed once, at
    // the row's first span, in the order they were opened.
    if (openCount_ > 0 && y != joinRow_) {
      size_t kept = 0;
      for (size_t i = 0; i < openCount_; ++i) {
        if (open_[i].y1 < y) {
          Close(target, scale, open_[i]);
        } else {
          open_[kept++] = open_[i];
        }
      }
      openCount_ = kept;
    }
    joinRow_ = y;
    Open* into = nullptr;
    for (size_t i = 0; i < openCount_; ++i) {
      const Open& r = open_[i];
      // Into the rectangle above or beside when that wastes little: the
      // rectangle grown to take the span in is at most a quarter larger
      // than the two apart.
      if (x0 <= r.x1 + kNear && x1 + kNear >= r.x0) {
        const int64_t apart = int64_t{r.x1 - r.x0} * (r.y1 - r.y0) + (x1 - x0);
        const int64_t joined = int64_t{std::max(r.x1, x1) - std::min(r.x0, x0)} * (y + 1 - r.y0);
        if (4 * joined <= 5 * apart + 4 * kNear) {
          into = &open_[i];
          break;
        }
      }
    }
    if (into != nullptr) {
      into->x0 = std::min(into->x0, x0);
      into->x1 = std::max(into->x1, x1);
      into->y1 = y + 1;
      return;
    }
    if (openCount_ == kMaxOpen) {
      Close(target, scale, open_[0]);
      std::copy(open_ + 1, open_ + openCount_, open_);
      --openCount_;
    }
    open_[openCount_++] = Open{x0, y, x1, y + 1};
  }

  void Close(PixelTarget& target, int32_t scale, const Open& r) {
    AddRect(target, scale, r.x0, r.y0, r.x1, r.y1);
  }

  // Frame pixels [x0, x1) x [y0, y1) as a window rectangle, clipped. Past
  // the limit the rectangle that grows least takes the new one in.
  void AddRect(const PixelTarget& target, int32_t scale, int32_t x0, int32_t y0, int32_t x1,
               int32_t y1) {
    WindowRect rect{x0 * scale, y0 * scale, 0, 0};
    rect.w = std::min(x1 * scale, target.width) - rect.x;
    rect.h = std::min(y1 * scale, target.height) - rect.y;
    if (rect.w <= 0 || rect.h <= 0) return;
    if (rects_.size() < kMaxRects) {
      rects_.push_back(rect);
      return;
    }
    // The one it grows least.
    WindowRect* best = nullptr;
    int64_t bestGrowth = 0;
    for (WindowRect& r : rects_) {
      const int64_t growth = Area(Union(r, rect)) - Area(r);
      if (best == nullptr || growth < bestGrowth) {
        best = &r;
        bestGrowth = growth;
      }
    }
    *best = Union(*best, rect);
  }

  static int64_t Area(const WindowRect& r) { return int64_t{r.w} * r.h; }
  static WindowRect Union(const WindowRect& a, const WindowRect& b) {
    WindowRect u;
    u.x = std::min(a.x, b.x);
    u.y = std::min(a.y, b.y);
    u.w = std::max(a.x + a.w, b.x + b.w) - u.x;
    u.h = std::max(a.y + a.h, b.y + b.h) - u.y;
    return u;
  }

  Surface shown_;  // what the window shows, where its own pixels cannot say
  int32_t shownWidth_ = 0;
  int32_t shownHeight_ = 0;
  bool inWindow_ = false;  // the window's pixels say what it shows
  RowChanges changes_;
  PendingSpan pending_[kMaxPending] = {};
  size_t pendingCount_ = 0;
  bool stale_ = true;
  std::vector<WindowRect> rects_;
  Open open_[kMaxOpen] = {};
  size_t openCount_ = 0;
  int32_t joinRow_ = -1;  // the row of the last span joined
  int64_t pixelsChanged_ = 0;
};

}  // namespace velmora
