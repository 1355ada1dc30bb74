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

// Frame pixels [x0, x1) of frame row y, each as a scale x scale block of the
// target, clipped to the target. The first window row of the block is
// written pixel by pixel, the others are copies of it.
inline void WriteSpan(const Surface& frame, int32_t y, int32_t x0, int32_t x1, int32_t scale,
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
  if (layout.IsFrameOrder()) {
    const uint32_t opaque = layout.opaqueBits;
    if (scale == 1 && opaque == 0) {
      std::memcpy(first, source, static_cast<size_t>(count) * 4);
    } else {
      // A surface row need not start on a 4-byte boundary: store through
      // memcpy, which compiles to a plain store where that is allowed.
      int32_t i = 0;
      for (const Pixel* p = source; i < count; ++p) {
        const uint32_t v = *p | opaque;
        for (int32_t k = 0; k < scale && i < count; ++k, ++i) {
          std::memcpy(first + static_cast<std::ptrdiff_t>(i) * 4, &v, 4);
        }
      }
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

// The first x in [x, end) where the two rows differ, or `end`: four pixels
// are compared at a time, as two 64-bit words.
inline int32_t FirstDifferent(const Pixel* a, const Pixel* b, int32_t x, int32_t end) {
  for (; x + 4 <= end; x += 4) {
    uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a + x, 8);
    std::memcpy(&a1, a + x + 2, 8);
    std::memcpy(&b0, b + x, 8);
    std::memcpy(&b1, b + x + 2, 8);
    if (((a0 ^ b0) | (a1 ^ b1)) != 0) break;
  }
  while (x < end && a[x] == b[x]) ++x;
  return x;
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

// Keeps a window showing the frame. It remembers the frame the window shows,
// looks only at the spans the canvas wrote since the last time, writes just
// the pixels among them that differ, and gathers what it wrote into a few
// rectangles for the window system. Nothing is allocated once the first
// frame is shown.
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
  // Returns the window rectangles that changed: after Invalidate, the one
  // rectangle of the whole scaled frame (the shell fills the border).
  const std::vector<WindowRect>& Show(const Surface& frame, const RowSpans& written, int32_t scale,
                                      PixelTarget& target) {
    rects_.clear();
    openCount_ = 0;
    joinRow_ = -1;
    const int32_t columns = std::min(frame.width, (target.width + scale - 1) / scale);
    const int32_t rows = std::min(frame.height, (target.height + scale - 1) / scale);
    if (columns <= 0 || rows <= 0) return rects_;
    if (stale_ || shown_.width != frame.width || shown_.height != frame.height) {
      shown_ = frame;
      stale_ = false;
      for (int32_t y = 0; y < rows; ++y) frame_copy_detail::WriteSpan(frame, y, 0, columns, scale, target);
      AddRect(target, scale, 0, 0, columns, rows);
      return rects_;
    }
    const int32_t end = std::min(rows, written.Bottom());
    for (int32_t y = written.Top(); y < end; ++y) {
      const Pixel* now = frame.Row(y);
      Pixel* was = shown_.Row(y);
      written.Row(y).ForEachRun([&](int32_t from, int32_t to) {
        int32_t x0 = from;
        int32_t x1 = std::min(to, columns);
        if (x0 >= x1 || std::memcmp(now + x0, was + x0, static_cast<size_t>(x1 - x0) * sizeof(Pixel)) == 0) {
          return;
        }
        // The changed pixels, in spans that no run of kGap unchanged
        // pixels divides: a sprite that moved a pixel changes its edges.
        for (int32_t x = x0; x < x1;) {
          x = frame_copy_detail::FirstDifferent(now, was, x, x1);
          if (x == x1) break;
          const int32_t start = x;
          int32_t last = x;
          ++pixelsChanged_;
          for (;;) {
            const int32_t limit = std::min(x1, last + kGap + 1);
            const int32_t next = frame_copy_detail::FirstDifferent(now, was, last + 1, limit);
            if (next == limit) break;
            last = next;
            ++pixelsChanged_;
          }
          x = last + 1;
          std::memcpy(was + start, now + start, static_cast<size_t>(x - start) * sizeof(Pixel));
          frame_copy_detail::WriteSpan(frame, y, start, x, scale, target);
          Join(target, scale, y, start, x);
        }
      });
    }
    for (size_t i = 0; i < openCount_; ++i) Close(target, scale, open_[i]);
    openCount_ = 0;
    joinRow_ = -1;
    return rects_;
  }

  // Frame pixels that changed, over every Show but the whole ones.
  int64_t pixelsChanged() const { return pixelsChanged_; }

  // What the window shows, in frame pixels.
  const Surface& shown() const { return shown_; }

 private:
  // A rectangle still growing downwards, in frame pixels [x0, x1) x [y0, y1).
  struct Open {
    int32_t x0, y0, x1, y1;
  };
  static constexpr size_t kMaxOpen = 32;
  // Spans this close side by side may go into one rectangle.
  static constexpr int32_t kNear = 4;
  // Unchanged pixels that end a span.
  static constexpr int32_t kGap = 8;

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

  Surface shown_;
  bool stale_ = true;
  std::vector<WindowRect> rects_;
  Open open_[kMaxOpen] = {};
  size_t openCount_ = 0;
  int32_t joinRow_ = -1;  // the row of the last span joined
  int64_t pixelsChanged_ = 0;
};

}  // namespace velmora
