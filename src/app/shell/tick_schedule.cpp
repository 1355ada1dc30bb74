/*
 * Keeps one due time, next_, which Start sets, TakeDue moves on and WaitMilliseconds only reads.
 */
#include "app/shell/tick_schedule.h"

namespace velmora {

void TickSchedule::Start(Clock::time_point now) {
  running_ = true;
  next_ = now + period_;
}

int TickSchedule::TakeDue(Clock::time_point now) {
  if (!running_) return 0;
  int count = 0;
  while (now >= next_ && count < kMostAtOnce) {
    next_ += period_;
    ++count;
  }
  // Still due after four: with 17 ms periods, a look at 85 leaves next_ at 85, so it becomes 102.
  if (now >= next_) next_ = now + period_;
  return count;
}

int TickSchedule::WaitMilliseconds(Clock::time_point now) const {
  if (!running_) return -1;
  if (now >= next_) return 0;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(next_ - now);
  return static_cast<int>(left.count());
}

TickSchedule::Clock::time_point TickSchedule::AtMilliseconds(double ms) {
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms)));
}

}  // namespace velmora
