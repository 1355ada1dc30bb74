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

// The row before and after the given pixels changed, compared over [x0, x1).
Compared Compare(const std::vector<int32_t>& changed, int32_t x0 = 0, int32_t x1 = kScreenWidth) {
  std::vector<Pixel> was(kScreenWidth, 0x102030), now = was;
  for (int32_t x : changed) now[static_cast<size_t>(x)] = 0x102031;
  RowChanges changes;
  changes.Compare(now.data(), was.data(), x0, x1);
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
}

TEST(RowChangesTest, OnlyTheComparedPixelsAreMarkedAndClearForgetsThem) {
  // Outside [16, 43) nothing is looked at, however it changed; the end need
  // not be a multiple of eight.
  EXPECT_EQ(Compare({3, 16, 42, 43, 50}, 16, 43).spans, (Spans{{16, 17}, {42, 43}}));
  EXPECT_EQ(Compare({3, 16, 42, 43, 50}, 16, 43).count, 2);

  std::vector<Pixel> was(kScreenWidth, 0), now = was;
  now[200] = 1;
  now[600] = 1;
  RowChanges changes;
  changes.Compare(now.data(), was.data(), 0, kScreenWidth);
  EXPECT_TRUE(changes.any());
  changes.Clear();
  EXPECT_FALSE(changes.any());
  EXPECT_EQ(changes.count(), 0);
  changes.Compare(now.data(), was.data(), 576, kScreenWidth);
  Spans spans;
  changes.ForEachSpan([&](int32_t from, int32_t to) { spans.emplace_back(from, to); });
  EXPECT_EQ(spans, (Spans{{600, 601}}));
}

}  // namespace
}  // namespace velmora
