#pragma once
// When the next tick is due, on a steady clock. The game counts ticks, not
// time, so a late tick is one step and missed ones are not made up in a
// burst: once the loop falls more than a period behind, the schedule starts
// again from the moment of the late tick.
#include <chrono>

namespace velmora {

class TickSchedule {
 public:
  using Clock = std::chrono::steady_clock;

  explicit TickSchedule(Clock::duration period) : period_(period) {}

  // The first tick is due one period after `now`.
  void Start(Clock::time_point now) {
    running_ = true;
    next_ = now + period_;
  }
  void Stop() { running_ = false; }
  bool running() const { return running_; }

  bool Due(Clock::time_point now) const { return running_ && now >= next_; }

  // Called for the tick that ran at `now`.
  void Advance(Clock::time_point now) {
    next_ += period_;
    if (next_ <= now) next_ = now + period_;
  }

  // How long to wait for events before the next tick is due, in whole
  // milliseconds rounded up so that the wait never wakes just too early; 0
  // when it is due, -1 (wait without end) when stopped.
  int WaitMilliseconds(Clock::time_point now) const {
    if (!running_) return -1;
    if (now >= next_) return 0;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(next_ - now);
    return static_cast<int>(left.count());
  }

 private:
  Clock::duration period_;
  Clock::time_point next_{};
  bool running_ = false;
};

}  // namespace velmora
