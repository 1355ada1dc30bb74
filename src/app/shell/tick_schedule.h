#pragma once
// The game's tick, and when the next ones are due: the one schedule of every
// shell (the play window, watching a script, the web page's animation
// frames). The game counts ticks, not time, so how a shell keeps to the
// period changes nothing a recording holds.
//
// The rule when a shell looks late: the ticks that have come due since run
// at once, one after another, at most kMostAtOnce (68 ms of play), so a
// late wake-up or a slow display (a page drawn at 30 Hz) keeps the game's
// pace; a longer stall (a busy machine, a debugger) is not made up: the
// schedule starts again one period from the moment of the look.
#include <chrono>

namespace velmora {

// The game steps once every 17 ms.
constexpr int kTickMilliseconds = 17;
constexpr std::chrono::milliseconds kTickPeriod{kTickMilliseconds};

class TickSchedule {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kMostAtOnce = 4;

  explicit TickSchedule(Clock::duration period = kTickPeriod) : period_(period) {}

  // The first tick is due one period after `now`.
  void Start(Clock::time_point now);
  // While stopped (paused, hidden) nothing is due.
  void Stop() { running_ = false; }
  bool running() const { return running_; }

  // The ticks to run at `now`, from 0 to kMostAtOnce; they are taken, so
  // the next call counts from there.
  int TakeDue(Clock::time_point now);

  // How long to wait for events before the next tick is due, in whole
  // milliseconds rounded up so that the wait never wakes just too early; 0
  // when one is due, -1 (wait without end) when stopped.
  int WaitMilliseconds(Clock::time_point now) const;

  // A time in milliseconds (the browser's frame clock) on this clock.
  static Clock::time_point AtMilliseconds(double ms);

 private:
  Clock::duration period_;
  Clock::time_point next_{};
  bool running_ = false;
};

}  // namespace velmora
