#pragma once
// The pixels of one frame row that differ from the row a window shows, as
// one bit per pixel, and the spans they gather into: changed pixels that no
// run of kGap unchanged ones divides (a sprite that moved a pixel changes
// its edges, and one span over both costs less than two). Eight pixels are
// compared at a time, so a row is looked at once and only its bits are
// walked after that.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "render/canvas.h"
#include "render/row_spans.h"
#include "render/surface.h"

namespace velmora {

class RowChanges {
 public:
  // Unchanged pixels that end a span.
  static constexpr int32_t kGap = 8;
  static constexpr int32_t kWidth = kScreenWidth;

  bool any() const { return high_ >= 0; }

  // What a window shows of a frame row: its pixels `stride` bytes apart,
  // each the frame's pixel with `opaque` set. A remembered copy of the row
  // is the plain case: stride 4, nothing set.
  struct Shown {
    const uint8_t* pixels = nullptr;
    int32_t stride = 4;
    uint32_t opaque = 0;
    // Pixels left of this column have all of their magnified block in the
    // row, so that the pixels between those compared may be read with them.
    int32_t whole = kWidth;

    Pixel At(int32_t x) const {
      Pixel p = 0;
      std::memcpy(&p, pixels + static_cast<std::ptrdiff_t>(x) * stride, 4);
      return p;
    }
  };

  // Marks the pixels that differ between the two rows among those of the
  // column blocks given, left of column `columns` (<= kWidth), in place of
  // the marks before; the rows hold at least `columns` pixels.
  void Compare(const Pixel* now, const Pixel* was, const RowSpans::Blocks& blocks, int32_t columns) {
    Compare(now, Shown{reinterpret_cast<const uint8_t*>(was), 4, 0}, blocks, columns);
  }
  // The same against the pixels a window shows. Each word of marks is
  // gathered from the blocks of its 64 pixels, and only words with blocks
  // written are looked at.
  void Compare(const Pixel* now, const Shown& was, const RowSpans::Blocks& blocks, int32_t columns) {
    static_assert(RowSpans::kBlock == 8 && RowSpans::kBlocks * 8 == kWidth, "a block is eight pixels of the row");
    for (int32_t w = low_; w <= high_; ++w) bits_[w] = 0;
    low_ = kWords;
    high_ = -1;
    const int32_t whole = columns / 8;  // the blocks wholly left of `columns`
    for (int32_t half = 0; half < 2; ++half) {
      uint64_t set = blocks.word[half];
      while (set != 0) {
        // The blocks of the next 64 pixels with any written.
        const int32_t shift = __builtin_ctzll(set) & ~7;
        const int32_t w = 8 * half + shift / 8;
        const int32_t first = 8 * w;  // their first block
        uint32_t inWord = static_cast<uint32_t>(set >> shift) & 0xFF;
        set &= ~(uint64_t{0xFF} << shift);
        uint64_t bits = 0;
        if (first + 8 > whole) {
          // The block that `columns` cuts goes pixel by pixel; those right of it not at all.
          if (whole >= first && (inWord >> (whole - first) & 1) != 0) {
            for (int32_t x = 8 * whole; x < columns; ++x) {
              bits |= uint64_t{(now[x] | was.opaque) != was.At(x)} << (x % 64);
            }
          }
          inWord &= whole > first ? (1u << (whole - first)) - 1 : 0;
        }
        while (inWord != 0) {
          const int32_t k = __builtin_ctz(inWord);
          inWord &= inWord - 1;
          bits |= uint64_t{Eight(now, was, 64 * w + 8 * k)} << (8 * k);
        }
        if (bits == 0) continue;
        bits_[w] = bits;
        if (w < low_) low_ = w;
        high_ = w;
      }
    }
  }

  // How many pixels are marked.
  int32_t count() const {
    int32_t n = 0;
    for (int32_t w = low_; w <= high_; ++w) n += Ones(bits_[w]);
    return n;
  }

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

  // One bit for each of the eight pixels from column x, set where they differ.
  static uint32_t Eight(const Pixel* now, const Shown& was, int32_t x) {
#if defined(__SSE2__)
    const uint8_t* at = was.pixels + static_cast<std::ptrdiff_t>(x) * was.stride;
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(was.opaque));
    const __m128i nowLow = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(now + x)), opaque);
    const __m128i nowHigh = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(now + x + 4)), opaque);
    __m128i wasLow, wasHigh;
    if (was.stride == 4) {
      wasLow = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      wasHigh = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16));
    } else if (was.stride == 8 && x + 8 <= was.whole) {
      // Twice magnified: the even pixels of sixteen.
      const auto even = [](const uint8_t* p) {
        return _mm_castps_si128(_mm_shuffle_ps(_mm_loadu_ps(reinterpret_cast<const float*>(p)),
                                               _mm_loadu_ps(reinterpret_cast<const float*>(p + 16)),
                                               _MM_SHUFFLE(2, 0, 2, 0)));
      };
      wasLow = even(at);
      wasHigh = even(at + 32);
    } else {
      // One pixel of each magnified block, put together in registers: the
      // vector loads of pixels just stored one by one would wait for them.
      const auto pixel = [&](int32_t k) { return static_cast<int>(was.At(x + k)); };
      wasLow = _mm_set_epi32(pixel(3), pixel(2), pixel(1), pixel(0));
      wasHigh = _mm_set_epi32(pixel(7), pixel(6), pixel(5), pixel(4));
    }
    const int same = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(nowLow, wasLow))) |
                     (_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(nowHigh, wasHigh))) << 4);
    return ~static_cast<uint32_t>(same) & 0xFF;
#else
    uint32_t bits = 0;
    for (int32_t k = 0; k < 8; ++k) bits |= uint32_t{(now[x + k] | was.opaque) != was.At(x + k)} << k;
    return bits;
#endif
  }

  static uint64_t From(int32_t bit) { return ~uint64_t{0} << bit; }

  // The bits set, added up in place: a few instructions, where the
  // compiler's count would be a library call on processors without an
  // instruction for it, which the build does not assume.
  static int32_t Ones(uint64_t v) {
    v -= (v >> 1) & 0x5555555555555555u;
    v = (v & 0x3333333333333333u) + ((v >> 2) & 0x3333333333333333u);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int32_t>((v * 0x0101010101010101u) >> 56);
  }

  uint64_t bits_[kWords] = {};
  int32_t low_ = kWords;  // the words marked: [low_, high_]
  int32_t high_ = -1;
};

}  // namespace velmora
