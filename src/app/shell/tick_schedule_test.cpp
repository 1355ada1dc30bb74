#include "app/shell/tick_schedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Time = TickSchedule::Clock::time_point;

constexpr Time kStart{milliseconds(1000)};

// A loop that looks at the schedule every `step` from `from` to `to` and
// runs what is due; returns the time of each tick it ran.
std::vector<Time> RunLoop(TickSchedule& schedule, Time from, Time to, milliseconds step = milliseconds(1)) {
  std::vector<Time> ticks;
  for (Time now = from; now <= to; now += step) {
    for (int due = schedule.TakeDue(now); due > 0; --due) ticks.push_back(now);
  }
  return ticks;
}

TEST(TickScheduleTest, TheGameStepsEvery17Milliseconds) {
  EXPECT_EQ(kTickMilliseconds, 17);
  EXPECT_EQ(kTickPeriod, milliseconds(17));
}

TEST(TickScheduleTest, FirstTickOnePeriodAfterTheStartAndWaitsRoundedUp) {
  TickSchedule schedule;
  EXPECT_EQ(schedule.TakeDue(kStart + milliseconds(100)), 0) << "not started";
  EXPECT_EQ(schedule.WaitMilliseconds(kStart), -1);
  schedule.Start(kStart);
  EXPECT_EQ(schedule.WaitMilliseconds(kStart), 17);
  EXPECT_EQ(schedule.WaitMilliseconds(kStart + microseconds(500)), 17);
  EXPECT_EQ(schedule.WaitMilliseconds(kStart + microseconds(16001)), 1) << "never wakes just too early";
  EXPECT_EQ(schedule.WaitMilliseconds(kStart + milliseconds(17)), 0);
  EXPECT_EQ(schedule.TakeDue(kStart + microseconds(16999)), 0);
  EXPECT_EQ(schedule.TakeDue(kStart + milliseconds(17)), 1);
  EXPECT_EQ(schedule.TakeDue(kStart + milliseconds(17)), 0) << "taken";
  schedule.Stop();
  EXPECT_FALSE(schedule.running());
  EXPECT_EQ(schedule.TakeDue(kStart + milliseconds(300)), 0);
  EXPECT_EQ(schedule.WaitMilliseconds(kStart + milliseconds(300)), -1);
  schedule.Start(kStart + milliseconds(300));
  EXPECT_EQ(schedule.TakeDue(kStart + milliseconds(316)), 0) << "started again: one period from then";
  EXPECT_EQ(schedule.TakeDue(kStart + milliseconds(317)), 1);
}

TEST(TickScheduleTest, SlightlyLateTicksKeepTheirGrid) {
  TickSchedule schedule;
  schedule.Start(kStart);
  EXPECT_EQ(schedule.TakeDue(kStart + milliseconds(22)), 1);  // the first tick, 5 ms late
  EXPECT_EQ(schedule.TakeDue(kStart + milliseconds(33)), 0);
  EXPECT_EQ(schedule.WaitMilliseconds(kStart + milliseconds(33)), 1) << "due on the grid, not 17 ms after the late tick";
  const std::vector<Time> ticks = RunLoop(schedule, kStart + milliseconds(34), kStart + milliseconds(1700));
  ASSERT_EQ(ticks.size(), 99u);
  for (size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_EQ(ticks[i], kStart + milliseconds(34 + 17 * static_cast<int>(i)));
  }
}

TEST(TickScheduleTest, ALateLookCatchesUpAtMostFourTicks) {
  // Worked by hand, ticks due at 17, 34, 51, ... after the start.
  TickSchedule schedule;
  schedule.Start(kStart);
  EXPECT_EQ(schedule.TakeDue(kStart + milliseconds(40)), 2);   // 17, 34
  EXPECT_EQ(schedule.TakeDue(kStart + milliseconds(100)), 3);  // 51, 68, 85; the next at 102
  EXPECT_EQ(schedule.TakeDue(kStart + milliseconds(101)), 0);
  EXPECT_EQ(schedule.TakeDue(kStart + milliseconds(170)), 4);  // 102, 119, 136, 153: all of them
  EXPECT_EQ(schedule.TakeDue(kStart + milliseconds(186)), 0);
  EXPECT_EQ(schedule.TakeDue(kStart + milliseconds(187)), 1);  // still on the grid
  // A stall of a second: four ticks, then the schedule starts again from
  // the look, not from the grid.
  EXPECT_EQ(schedule.TakeDue(kStart + milliseconds(1187)), TickSchedule::kMostAtOnce);
  EXPECT_EQ(schedule.TakeDue(kStart + milliseconds(1203)), 0);
  EXPECT_EQ(schedule.TakeDue(kStart + milliseconds(1204)), 1);

  // Five periods late is one more than is made up: it starts again too.
  TickSchedule edge;
  edge.Start(kStart);
  EXPECT_EQ(edge.TakeDue(kStart + milliseconds(85)), 4);
  EXPECT_EQ(edge.TakeDue(kStart + milliseconds(101)), 0);
  EXPECT_EQ(edge.TakeDue(kStart + milliseconds(102)), 1);
}

TEST(TickScheduleTest, TicksKeepTheirPeriodAtAnyFrameRate) {
  // A page's animation frames, at the display's rate, for about two seconds:
  // one tick per 17 ms elapsed whatever the rate, a few at most per frame.
  struct Rate {
    int hz, frames, ticks, mostPerFrame;
  };
  for (const Rate rate : {Rate{144, 288, 117, 1}, Rate{60, 120, 117, 1}, Rate{30, 60, 117, 2}, Rate{20, 40, 117, 3}}) {
    TickSchedule schedule;
    schedule.Start(TickSchedule::AtMilliseconds(1000));
    int total = 0;
    int most = 0;
    for (int i = 1; i <= rate.frames; ++i) {
      const int due = schedule.TakeDue(TickSchedule::AtMilliseconds(1000 + i * 1000.0 / rate.hz));
      total += due;
      most = due > most ? due : most;
    }
    EXPECT_EQ(total, rate.ticks) << rate.hz << " Hz";
    EXPECT_EQ(most, rate.mostPerFrame) << rate.hz << " Hz";
  }
}

TEST(TickScheduleTest, MillisecondsOfTheBrowsersClockKeepTheirFractions) {
  EXPECT_EQ(TickSchedule::AtMilliseconds(1016.5) - TickSchedule::AtMilliseconds(1000), microseconds(16500));
  TickSchedule schedule;
  schedule.Start(TickSchedule::AtMilliseconds(1000.25));
  EXPECT_EQ(schedule.TakeDue(TickSchedule::AtMilliseconds(1017.2)), 0);
  EXPECT_EQ(schedule.TakeDue(TickSchedule::AtMilliseconds(1017.25)), 1);
}

}  // namespace
}  // namespace velmora
