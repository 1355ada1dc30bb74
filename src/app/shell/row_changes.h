#pragma once
// The pixels of one frame row that differ from the row a window shows, as
// one bit per pixel, and the spans they gather into: changed pixels that no
// run of kGap unchanged ones divides (a sprite that moved a pixel changes
// its edges, and one span over both costs less than two). Eight pixels are
// compared at a time, so a row is looked at once and only its bits are
// walked after that.
#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "render/canvas.h"
#include "render/surface.h"

namespace velmora {

class RowChanges {
 public:
  // Unchanged pixels that end a span.
  static constexpr int32_t kGap = 8;
  static constexpr int32_t kWidth = kScreenWidth;

  // Forgets every mark. Only the words marked since are cleared.
  void Clear() {
    if (high_ < 0) return;
    for (int32_t w = low_; w <= high_; ++w) bits_[w] = 0;
    low_ = kWords;
    high_ = -1;
    count_ = 0;
  }
  bool any() const { return high_ >= 0; }

  // Marks the pixels of [x0, x1) that differ between the two rows, which
  // hold at least x1 pixels; x0 is a multiple of 8, x1 <= kWidth.
  void Compare(const Pixel* now, const Pixel* was, int32_t x0, int32_t x1) {
    for (int32_t x = x0; x < x1;) {
      const int32_t w = x / 64;
      const int32_t wordEnd = std::min(64 * w + 64, x1);
      uint64_t bits = 0;
      for (; x + 8 <= wordEnd; x += 8) bits |= uint64_t{Eight(now + x, was + x)} << (x % 64);
      for (; x < wordEnd; ++x) bits |= uint64_t{now[x] != was[x]} << (x % 64);
      if (bits == 0) continue;
      bits_[w] |= bits;
      if (w < low_) low_ = w;
      if (w > high_) high_ = w;
      count_ += Ones(bits);
    }
  }

  // How many pixels are marked.
  int32_t count() const { return count_; }

  // Calls f(x0, x1) for each span of changed pixels, left to right: it
  // begins and ends with a changed pixel. The marks are walked a run of
  // them at a time.
  template <typename F>
  void ForEachSpan(F&& f) const {
    int32_t start = -1, end = 0;  // the span still growing: [start, end)
    for (int32_t w = low_; w <= high_; ++w) {
      uint64_t v = bits_[w];
      while (v != 0) {
        const int32_t first = __builtin_ctzll(v);
        const uint64_t after = ~v & From(first);  // the unmarked pixels after the run
        const int32_t last = after != 0 ? __builtin_ctzll(after) : 64;
        const int32_t from = 64 * w + first, to = 64 * w + last;
        if (start >= 0 && from - end < kGap) {
          end = to;
        } else {
          if (start >= 0) f(start, end);
          start = from;
          end = to;
        }
        v = last < 64 ? v & From(last) : 0;
      }
    }
    if (start >= 0) f(start, end);
  }

 private:
  static constexpr int32_t kWords = (kWidth + 63) / 64;

  // One bit for each of the eight pixels, set where they differ.
  static uint32_t Eight(const Pixel* a, const Pixel* b) {
#if defined(__SSE2__)
    const __m128i lowSame = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)),
                                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(b)));
    const __m128i highSame = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 4)),
                                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 4)));
    const int same = _mm_movemask_ps(_mm_castsi128_ps(lowSame)) | (_mm_movemask_ps(_mm_castsi128_ps(highSame)) << 4);
    return ~static_cast<uint32_t>(same) & 0xFF;
#else
    uint64_t x[4];
    uint64_t y[4];
    std::memcpy(x, a, sizeof x);
    std::memcpy(y, b, sizeof y);
    if (((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3])) == 0) return 0;
    uint32_t bits = 0;
    for (int32_t k = 0; k < 8; ++k) bits |= uint32_t{a[k] != b[k]} << k;
    return bits;
#endif
  }

  static uint64_t From(int32_t bit) { return ~uint64_t{0} << bit; }

  // The set bits of v, counted in pairs, nibbles, then bytes.
  static int32_t Ones(uint64_t v) {
    v -= (v >> 1) & 0x5555555555555555u;
    v = (v & 0x3333333333333333u) + ((v >> 2) & 0x3333333333333333u);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int32_t>((v * 0x0101010101010101u) >> 56);
  }

  uint64_t bits_[kWords] = {};
  int32_t low_ = kWords;  // the words marked: [low_, high_]
  int32_t high_ = -1;
  int32_t count_ = 0;
};

}  // namespace velmora
