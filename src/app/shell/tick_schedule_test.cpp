#include "app/shell/tick_schedule.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Time = TickSchedule::Clock::time_point;

constexpr Time kStart{milliseconds(1000)};

// Runs a loop that looks at the schedule every millisecond from `from` to
// `to` and ticks whenever it is due; returns the times of the ticks.
std::vector<Time> RunLoop(TickSchedule& schedule, Time from, Time to) {
  std::vector<Time> ticks;
  for (Time now = from; now <= to; now += milliseconds(1)) {
    if (schedule.Due(now)) {
      schedule.Advance(now);
      ticks.push_back(now);
    }
  }
  return ticks;
}

TEST(TickScheduleTest, FirstTickOnePeriodAfterTheStartAndWaitsRoundedUp) {
  TickSchedule schedule(milliseconds(17));
  EXPECT_FALSE(schedule.Due(kStart + milliseconds(100))) << "not started";
  EXPECT_EQ(schedule.WaitMilliseconds(kStart), -1);
  schedule.Start(kStart);
  EXPECT_FALSE(schedule.Due(kStart + microseconds(16999)));
  EXPECT_TRUE(schedule.Due(kStart + milliseconds(17)));
  EXPECT_EQ(schedule.WaitMilliseconds(kStart), 17);
  EXPECT_EQ(schedule.WaitMilliseconds(kStart + microseconds(500)), 17);
  EXPECT_EQ(schedule.WaitMilliseconds(kStart + microseconds(16001)), 1) << "never wakes just too early";
  EXPECT_EQ(schedule.WaitMilliseconds(kStart + milliseconds(17)), 0);
  EXPECT_EQ(schedule.WaitMilliseconds(kStart + milliseconds(30)), 0);
  schedule.Stop();
  EXPECT_FALSE(schedule.Due(kStart + milliseconds(30)));
  EXPECT_EQ(schedule.WaitMilliseconds(kStart + milliseconds(30)), -1);
}

TEST(TickScheduleTest, SlightlyLateTicksKeepTheirGrid) {
  TickSchedule schedule(milliseconds(17));
  schedule.Start(kStart);
  schedule.Advance(kStart + milliseconds(22));  // the first tick, 5 ms late
  EXPECT_FALSE(schedule.Due(kStart + milliseconds(33)));
  EXPECT_TRUE(schedule.Due(kStart + milliseconds(34))) << "due on the grid, not 17 ms after the late tick";
  const std::vector<Time> ticks = RunLoop(schedule, kStart + milliseconds(34), kStart + milliseconds(1700));
  ASSERT_EQ(ticks.size(), 99u);
  for (size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_EQ(ticks[i], kStart + milliseconds(34 + 17 * static_cast<int>(i)));
  }
}

TEST(TickScheduleTest, AStallIsNotMadeUpInABurst) {
  TickSchedule schedule(milliseconds(17));
  schedule.Start(kStart);
  // Nothing looked at the schedule for 200 ms: eleven ticks were missed.
  const Time late = kStart + milliseconds(217);
  const std::vector<Time> ticks = RunLoop(schedule, late, late + milliseconds(50));
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_EQ(ticks[0], late);
  EXPECT_EQ(ticks[1], late + milliseconds(17));
  EXPECT_EQ(ticks[2], late + milliseconds(34));

  // Exactly one period late is late enough to start again from now.
  TickSchedule edge(milliseconds(17));
  edge.Start(kStart);
  edge.Advance(kStart + milliseconds(34));
  EXPECT_FALSE(edge.Due(kStart + milliseconds(50)));
  EXPECT_TRUE(edge.Due(kStart + milliseconds(51)));
}

}  // namespace
}  // namespace velmora
