#include "app/shell/timedemo.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(TimedemoLine, CountsRatesAndTimes) {
  struct Case {
    int64_t ticks, paints;
    double wall, cpu;
    const char* line;
  };
  const Case cases[] = {
      {100000, 100000, 1.92, 1.90,
       "timedemo: 100000 ticks, 100000 paints in 1.92 s: 52083 ticks/s, 52083 paints/s, cpu 1.90 s"},
      // Timer runs without paints and extra paints without ticks.
      {3000, 2990, 0.5, 0.25, "timedemo: 3000 ticks, 2990 paints in 0.50 s: 6000 ticks/s, 5980 paints/s, cpu 0.25 s"},
      // Rates are rounded to the nearest whole number, not cut.
      {2, 1, 3.0, 0.0, "timedemo: 2 ticks, 1 paints in 3.00 s: 1 ticks/s, 0 paints/s, cpu 0.00 s"},
      // A run too short for the clock gives no rate rather than a division by zero.
      {0, 0, 0.0, 0.0, "timedemo: 0 ticks, 0 paints in 0.00 s: 0 ticks/s, 0 paints/s, cpu 0.00 s"},
      {100000000, 100000000, 0.0, 0.0,
       "timedemo: 100000000 ticks, 100000000 paints in 0.00 s: 0 ticks/s, 0 paints/s, cpu 0.00 s"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimedemoLine(c.ticks, c.paints, c.wall, c.cpu), c.line);
  }
}

}  // namespace
}  // namespace velmora
