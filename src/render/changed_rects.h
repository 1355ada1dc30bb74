#pragma once
// A few rectangles of back-buffer pixels that do not overlap: where a frame
// of the software canvas differs from the last. A rectangle added over
// others is joined with them into the rectangle around them all, so a pixel
// lies in one rectangle at most and a transfer visits it once. Each band of
// 32 rows knows which rectangles reach into it, so that the few that meet
// a tile are found without looking at the rest.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "render/canvas.h"

namespace velmora {

class ChangedRects {
 public:
  struct Rect {
    int32_t x0, y0, x1, y1;  // [x0, x1) x [y0, y1), inside the frame, not empty
  };
  static constexpr size_t kMost = 64;
  static constexpr int32_t kBand = 32;
  static constexpr int32_t kBands = (kScreenHeight + kBand - 1) / kBand;

  void Clear() {
    count_ = 0;
    banded_ = false;
  }
  // Adds `r`, joined with every rectangle it overlaps; false (and nothing
  // added) when it would be one more than kMost.
  bool Add(Rect r) {
    size_t i = 0;
    while (i < count_) {
      const Rect& m = rects_[i];
      if (r.x0 < m.x1 && m.x0 < r.x1 && r.y0 < m.y1 && m.y0 < r.y1) {
        r = {std::min(r.x0, m.x0), std::min(r.y0, m.y0), std::max(r.x1, m.x1), std::max(r.y1, m.y1)};
        rects_[i] = rects_[--count_];
        i = 0;  // the larger rectangle may now overlap one passed already
        continue;
      }
      ++i;
    }
    if (count_ == kMost) return false;
    rects_[count_++] = r;
    banded_ = false;
    return true;
  }
  size_t size() const { return count_; }
  const Rect& operator[](size_t i) const { return rects_[i]; }

  // Calls f(x0, y0, x1, y1) for the part of `r` inside each rectangle it meets.
  template <typename F>
  void ForEachMeeting(const Rect& r, F&& f) const {
    if (!banded_) Band();
    uint64_t meets = 0;
    for (int32_t band = r.y0 / kBand; band <= (r.y1 - 1) / kBand; ++band) meets |= bands_[static_cast<size_t>(band)];
    while (meets != 0) {
      const Rect& m = rects_[static_cast<size_t>(__builtin_ctzll(meets))];
      meets &= meets - 1;
      const int32_t x0 = std::max(r.x0, m.x0), x1 = std::min(r.x1, m.x1);
      const int32_t y0 = std::max(r.y0, m.y0), y1 = std::min(r.y1, m.y1);
      if (x0 < x1 && y0 < y1) f(x0, y0, x1, y1);
    }
  }

 private:
  void Band() const {
    bands_.fill(0);
    for (size_t i = 0; i < count_; ++i) {
      for (int32_t band = rects_[i].y0 / kBand; band <= (rects_[i].y1 - 1) / kBand; ++band) {
        bands_[static_cast<size_t>(band)] |= uint64_t{1} << i;
      }
    }
    banded_ = true;
  }

  std::array<Rect, kMost> rects_{};
  size_t count_ = 0;
  mutable std::array<uint64_t, kBands> bands_{};
  mutable bool banded_ = false;
};
static_assert(ChangedRects::kMost <= 64, "a band holds one bit per rectangle");

}  // namespace velmora
