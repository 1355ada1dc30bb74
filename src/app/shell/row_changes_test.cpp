#include "app/shell/row_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace velmora {
namespace {

using Spans = std::vector<std::pair<int32_t, int32_t>>;

struct Compared {
  Spans spans;
  int32_t count = 0;
};

// The row before and after the given pixels changed, compared over the
// blocks of [x0, x1) left of x1.
Compared Compare(const std::vector<int32_t>& changed, int32_t x0 = 0, int32_t x1 = kScreenWidth) {
  std::vector<Pixel> was(kScreenWidth, 0x102030), now = was;
  for (int32_t x : changed) now[static_cast<size_t>(x)] = 0x102031;
  RowChanges changes;
  changes.Compare(now.data(), was.data(), RowSpans::Blocks::Covering(x0, x1), x1);
  Compared out;
  out.count = changes.count();
  changes.ForEachSpan([&](int32_t from, int32_t to) { out.spans.emplace_back(from, to); });
  return out;
}

TEST(RowChangesTest, EightUnchangedPixelsEndASpan) {
  const struct {
    std::vector<int32_t> changed;
    Spans spans;
  } cases[] = {
      {{}, {}},
      {{0}, {{0, 1}}},
      {{639}, {{639, 640}}},
      {{10, 18}, {{10, 19}}},                    // seven unchanged between: one span
      {{10, 19}, {{10, 11}, {19, 20}}},          // eight: two
      {{60, 61, 62, 63, 64, 65}, {{60, 66}}},    // across the 64-pixel words
      {{63, 71}, {{63, 72}}},                    // a gap across them
      {{63, 72}, {{63, 64}, {72, 73}}},
      {{5, 13, 21, 29, 100}, {{5, 30}, {100, 101}}},  // a chain of short gaps
  };
  for (const auto& c : cases) {
    const Compared got = Compare(c.changed);
    EXPECT_EQ(got.spans, c.spans) << "first changed " << (c.changed.empty() ? -1 : c.changed[0]);
    EXPECT_EQ(got.count, static_cast<int32_t>(c.changed.size()));
  }
  // Whole words marked, and every other pixel: the count adds up all 64
  // bits of a word.
  std::vector<int32_t> every(kScreenWidth), odd;
  for (int32_t x = 0; x < kScreenWidth; ++x) every[static_cast<size_t>(x)] = x;
  for (int32_t x = 1; x < kScreenWidth; x += 2) odd.push_back(x);
  EXPECT_EQ(Compare(every).spans, (Spans{{0, kScreenWidth}}));
  EXPECT_EQ(Compare(every).count, kScreenWidth);
  EXPECT_EQ(Compare(odd).count, kScreenWidth / 2);
}

TEST(RowChangesTest, OnlyTheComparedPixelsAreMarkedInPlaceOfTheMarksBefore) {
  // Outside blocks 2 to 5, and right of column 43, nothing is looked at,
  // however it changed.
  EXPECT_EQ(Compare({3, 16, 42, 43, 50}, 16, 43).spans, (Spans{{16, 17}, {42, 43}}));
  EXPECT_EQ(Compare({3, 16, 42, 43, 50}, 16, 43).count, 2);

  const std::vector<Pixel> was(kScreenWidth, 0);
  std::vector<Pixel> first = was, second = was;
  first[130] = 1;
  first[600] = 1;
  second[10] = 1;
  second[600] = 1;
  RowChanges changes;
  auto spans = [&]() {
    Spans out;
    changes.ForEachSpan([&](int32_t from, int32_t to) { out.emplace_back(from, to); });
    return out;
  };
  changes.Compare(first.data(), was.data(), RowSpans::Blocks::Covering(0, kScreenWidth), kScreenWidth);
  EXPECT_EQ(spans(), (Spans{{130, 131}, {600, 601}}));
  changes.Compare(second.data(), was.data(), RowSpans::Blocks::Covering(0, kScreenWidth), kScreenWidth);
  EXPECT_EQ(spans(), (Spans{{10, 11}, {600, 601}})) << "the mark at 130 is gone";
  EXPECT_EQ(changes.count(), 2);
  changes.Compare(first.data(), was.data(), RowSpans::Blocks::Covering(576, kScreenWidth), kScreenWidth);
  EXPECT_EQ(spans(), (Spans{{600, 601}}));
  changes.Compare(first.data(), was.data(), RowSpans::Blocks{}, kScreenWidth);
  EXPECT_FALSE(changes.any());
}

// A window's own row as what it shows: one pixel of each magnified block is
// compared, with the alpha bits the window sets, and the other pixels of the
// blocks are not looked at; nor are the pixels right of the column a
// narrower window cuts the row at. The row ends where the window does, its
// last block cut short, so that a read past it is caught.
TEST(RowChangesTest, AWindowsRowIsComparedAtOnePixelOfEachBlock) {
  const std::vector<int32_t> changed = {0, 7, 8, 333, 631, 636};
  for (int32_t scale = 1; scale <= 4; ++scale) {
    for (const uint32_t opaque : {0u, 0xFF000000u}) {
      for (const int32_t columns : {kScreenWidth, 636}) {
        SCOPED_TRACE("scale " + std::to_string(scale) + ", alpha " + std::to_string(opaque) + ", " +
                     std::to_string(columns) + " columns");
        std::vector<Pixel> now(kScreenWidth, 0x405060);
        const int32_t width = columns * scale - (scale > 1 ? 1 : 0);
        std::vector<uint32_t> window(static_cast<size_t>(width));
        for (size_t i = 0; i < window.size(); ++i) {
          // The first pixel of each block shows the frame; the others hold junk.
          window[i] = i % static_cast<size_t>(scale) == 0 ? (0x405060 | opaque) : 0x00DEAD;
        }
        for (int32_t x : changed) now[static_cast<size_t>(x)] = 0x405061;
        RowChanges changes;
        const RowChanges::Shown shown{reinterpret_cast<const uint8_t*>(window.data()), 4 * scale, opaque,
                                      width / scale};
        changes.Compare(now.data(), shown, RowSpans::Blocks::Covering(0, kScreenWidth), columns);
        Spans spans;
        changes.ForEachSpan([&](int32_t from, int32_t to) { spans.emplace_back(from, to); });
        const Spans expected = columns == kScreenWidth ? Spans{{0, 9}, {333, 334}, {631, 637}}
                                                       : Spans{{0, 9}, {333, 334}, {631, 632}};
        EXPECT_EQ(spans, expected);
      }
    }
  }
}

}  // namespace
}  // namespace velmora
