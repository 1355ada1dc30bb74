#include "app/web/frame_ticks.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora {
namespace {

// `count` frames drawn every `frameMs` after 1000 ms: the ticks run at each.
std::vector<int> Frames(FrameTicks& ticks, double frameMs, int count) {
  std::vector<int> due;
  for (int i = 1; i <= count; ++i) due.push_back(ticks.Due(1000 + i * frameMs));
  return due;
}
int Sum(const std::vector<int>& v) {
  int total = 0;
  for (const int n : v) total += n;
  return total;
}

TEST(FrameTicksTest, TicksKeepTheirPeriodAtAnyFrameRate) {
  // Frames per second, and how many of them make about two seconds.
  struct Rate {
    int hz, frames;
  };
  for (const Rate rate : {Rate{144, 288}, Rate{60, 120}, Rate{30, 60}, Rate{20, 40}}) {
    FrameTicks ticks;
    ticks.Start(1000);
    const double frameMs = 1000.0 / rate.hz;
    const std::vector<int> due = Frames(ticks, frameMs, rate.frames);
    const int expected = static_cast<int>(rate.frames * frameMs / FrameTicks::kPeriodMs);
    EXPECT_EQ(Sum(due), expected) << rate.hz << " Hz: one tick per 17 ms elapsed";
    for (const int n : due) EXPECT_LE(n, 3) << rate.hz << " Hz";
  }
}

TEST(FrameTicksTest, AStallIsNotMadeUpAndAStopRunsNothing) {
  FrameTicks ticks;
  EXPECT_EQ(ticks.Due(5000), 0) << "not started";
  ticks.Start(1000);
  EXPECT_EQ(ticks.Due(1016), 0);
  EXPECT_EQ(ticks.Due(1017), 1);
  // A frame a second late runs a few ticks, not sixty.
  EXPECT_EQ(ticks.Due(2017), FrameTicks::kMostPerFrame);
  // ... and the schedule starts again from then.
  EXPECT_EQ(ticks.Due(2033), 0);
  EXPECT_EQ(ticks.Due(2034), 1);
  ticks.Stop();
  EXPECT_FALSE(ticks.running());
  EXPECT_EQ(ticks.Due(9000), 0) << "hidden";
  ticks.Start(9000);
  EXPECT_EQ(ticks.Due(9016), 0) << "shown again: one period from then";
  EXPECT_EQ(ticks.Due(9017), 1);
}

}  // namespace
}  // namespace velmora
