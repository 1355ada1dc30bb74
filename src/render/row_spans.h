#pragma once
// A set of back-buffer pixels kept as spans of rows: for each of the 480
// rows one bit per 8-pixel column block, and for each band of 32 rows the
// union of its rows' bits, so that a rectangle lying wholly outside the set
// is found out with a test or two.
#include <algorithm>
#include <array>
#include <cstdint>

#include "render/canvas.h"

namespace velmora {

class RowSpans {
 public:
  static constexpr int32_t kBlock = 8;
  static constexpr int32_t kBlocks = kScreenWidth / kBlock;
  static constexpr int32_t kBand = 32;
  static constexpr int32_t kBands = kScreenHeight / kBand;

  // The column blocks of one row.
  struct Blocks {
    uint64_t word[2] = {0, 0};

    bool none() const { return (word[0] | word[1]) == 0; }
    bool operator==(const Blocks& o) const { return word[0] == o.word[0] && word[1] == o.word[1]; }
    Blocks operator&(const Blocks& o) const { return {{word[0] & o.word[0], word[1] & o.word[1]}}; }
    Blocks& operator|=(const Blocks& o) {
      word[0] |= o.word[0];
      word[1] |= o.word[1];
      return *this;
    }
    // The blocks that pixel columns [x0, x1) touch; 0 <= x0 < x1 <= 640.
    static Blocks Covering(int32_t x0, int32_t x1) {
      return Range(x0 / kBlock, (x1 + kBlock - 1) / kBlock);
    }
    // Blocks [b0, b1).
    static Blocks Range(int32_t b0, int32_t b1) {
      Blocks b;
      for (int w = 0; w < 2; ++w) {
        const int32_t lo = b0 - 64 * w < 0 ? 0 : b0 - 64 * w;
        const int32_t hi = b1 - 64 * w > 64 ? 64 : b1 - 64 * w;
        if (lo < hi) b.word[w] = Ones(hi) & ~Ones(lo);
      }
      return b;
    }
    // Calls f(x0, x1) for every run of set blocks, as pixel columns, left to right.
    template <typename F>
    void ForEachRun(F&& f) const {
      int32_t b = NextSet(0);
      while (b < kBlocks) {
        const int32_t end = NextClear(b);
        f(b * kBlock, end * kBlock);
        b = NextSet(end);
      }
    }

   private:
    static uint64_t Ones(int32_t n) { return n >= 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1; }
    static int32_t Lowest(uint64_t v) { return __builtin_ctzll(v); }
    // The first set (clear) block at or after `from`, or kBlocks.
    int32_t NextSet(int32_t from) const {
      for (int32_t w = from / 64; w < 2; ++w) {
        const uint64_t v = word[w] & ~Ones(from - 64 * w < 0 ? 0 : from - 64 * w);
        if (v != 0) return 64 * w + Lowest(v);
      }
      return kBlocks;
    }
    int32_t NextClear(int32_t from) const {
      for (int32_t w = from / 64; w < 2; ++w) {
        const uint64_t v = ~word[w] & ~Ones(from - 64 * w < 0 ? 0 : from - 64 * w);
        if (v != 0) {
          const int32_t at = 64 * w + Lowest(v);
          return at < kBlocks ? at : kBlocks;
        }
      }
      return kBlocks;
    }
  };

  const Blocks& Row(int32_t y) const { return rows_[static_cast<size_t>(y)]; }
  const Blocks& Band(int32_t band) const { return bands_[static_cast<size_t>(band)]; }

  // Adds pixels [x0, x1) x [y0, y1), which lie inside the frame and are not empty.
  void Add(int32_t x0, int32_t y0, int32_t x1, int32_t y1) { AddRows(y0, y1, Blocks::Covering(x0, x1)); }
  void AddRow(int32_t y, const Blocks& blocks) { AddRows(y, y + 1, blocks); }
  // Adds the same blocks to rows [y0, y1), y0 < y1.
  void AddRows(int32_t y0, int32_t y1, const Blocks& blocks) {
    Touch(y0, y1);
    for (int32_t y = y0; y < y1; ++y) rows_[static_cast<size_t>(y)] |= blocks;
    for (int32_t band = y0 / kBand; band <= (y1 - 1) / kBand; ++band) {
      bands_[static_cast<size_t>(band)] |= blocks;
    }
  }
  void AddAll() { Add(0, 0, kScreenWidth, kScreenHeight); }
  // Only the rows between the first and the last one added are cleared.
  void Clear() {
    if (top_ >= bottom_) return;
    std::fill(rows_.begin() + top_, rows_.begin() + bottom_, Blocks{});
    std::fill(bands_.begin() + top_ / kBand, bands_.begin() + (bottom_ - 1) / kBand + 1, Blocks{});
    top_ = kScreenHeight;
    bottom_ = 0;
  }
  bool Empty() const { return top_ >= bottom_; }
  // Rows [Top(), Bottom()) hold every span; empty when Top() >= Bottom().
  int32_t Top() const { return top_; }
  int32_t Bottom() const { return bottom_; }

 private:
  void Touch(int32_t y0, int32_t y1) {
    if (y0 < top_) top_ = y0;
    if (y1 > bottom_) bottom_ = y1;
  }

  std::array<Blocks, kScreenHeight> rows_{};
  std::array<Blocks, kBands> bands_{};
  int32_t top_ = kScreenHeight;
  int32_t bottom_ = 0;
};

}  // namespace velmora
