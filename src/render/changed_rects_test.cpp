/*
 * Checks ChangedRects by brute force, pixel by pixel over a 640x480 frame. Each round fills a set
 * with random rectangles and counts how many kept ones cover each pixel. Those counts are first
 * held against the rectangles added and then serve as the expected result for random
 * ForEachMeeting probes.
 */
#include "render/changed_rects.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace velmora {
namespace {

using Rect = ChangedRects::Rect;

bool Inside(const Rect& r, int32_t x, int32_t y) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; }

// Random rectangles, many of them overlapping, added until the set is full:
// every pixel added lies in exactly one kept rectangle, and a probe meets
// exactly the parts of the kept rectangles that it covers.
TEST(ChangedRectsTest, KeptRectanglesCoverWhatWasAddedOnceAndProbesMeetTheirParts) {
  // The fixed seed repeats the same rounds on every run of a build.
  std::mt19937 random(20270103);
  auto pick = [&](int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); };
  auto randomRect = [&]() {
    // Starting at least 10 pixels before the right and bottom edges keeps a clipped rectangle from
    // being empty: x0 = 630 with width 80 ends at 640.
    const int32_t x0 = pick(0, 630), y0 = pick(0, 470);
    return Rect{x0, y0, std::min(640, x0 + pick(1, 80)), std::min(480, y0 + pick(1, 80))};
  };
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    ChangedRects rects;
    std::vector<Rect> added;
    const int wanted = pick(1, 120);
    for (int n = 0; n < wanted; ++n) {
      const Rect r = randomRect();
      // Add fails only after joining nothing, so the kept set is unchanged and the refused
      // rectangle stays out of `added`.
      if (!rects.Add(r)) {
        EXPECT_EQ(rects.size(), ChangedRects::kMost);
        break;
      }
      added.push_back(r);
    }
    std::vector<int> cover(640 * 480, 0);
    for (size_t i = 0; i < rects.size(); ++i) {
      for (int32_t y = rects[i].y0; y < rects[i].y1; ++y) {
        for (int32_t x = rects[i].x0; x < rects[i].x1; ++x) ++cover[static_cast<size_t>(y * 640 + x)];
      }
    }
    for (int32_t y = 0; y < 480; ++y) {
      for (int32_t x = 0; x < 640; ++x) {
        bool wasAdded = false;
        for (const Rect& r : added) wasAdded = wasAdded || Inside(r, x, y);
        const int times = cover[static_cast<size_t>(y * 640 + x)];
        ASSERT_LE(times, 1) << x << "," << y << ": in two kept rectangles";
        // The reverse is not required, since a join also keeps corners nobody added: [0,10)x[0,10)
        // and [5,15)x[5,15) become [0,15)x[0,15), which holds (12,2).
        if (wasAdded) {
          ASSERT_EQ(times, 1) << x << "," << y << ": added but not kept";
        }
      }
    }
    for (int probe = 0; probe < 20; ++probe) {
      const Rect p = randomRect();
      std::vector<int> met(640 * 480, 0);
      rects.ForEachMeeting(p, [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y) {
          for (int32_t x = x0; x < x1; ++x) ++met[static_cast<size_t>(y * 640 + x)];
        }
      });
      for (int32_t y = 0; y < 480; ++y) {
        for (int32_t x = 0; x < 640; ++x) {
          // A rectangle reaching into several bands must still be reported once; a second visit
          // would make the count 2.
          const int expected = Inside(p, x, y) ? cover[static_cast<size_t>(y * 640 + x)] : 0;
          ASSERT_EQ(met[static_cast<size_t>(y * 640 + x)], expected) << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace velmora
