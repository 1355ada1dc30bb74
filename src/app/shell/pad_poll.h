#pragma once
// When a window looks at its game controllers. A look costs system calls
// (the device monitor, the controllers' own files) that a loop with no
// pad would otherwise not make at all, so while none is open the window
// looks only once a period (kPadLookPeriod unless the platform's looks
// cost more): a pad plugged in is found within it. While one is open it
// looks at every turn of its loop, so that a press reaches the next tick
// and a rumble stops on time.
#include <chrono>

namespace velmora {

constexpr std::chrono::milliseconds kPadLookPeriod{250};

class PadPoll {
 public:
  using Clock = std::chrono::steady_clock;

  explicit PadPoll(std::chrono::milliseconds period = kPadLookPeriod) : period_(period) {}

  // Whether to look now, `padOpen` telling whether any pad is open; a yes
  // counts as the look made at `now`. The first look is due at once.
  bool Due(Clock::time_point now, bool padOpen);

 private:
  std::chrono::milliseconds period_;
  bool looked_ = false;
  Clock::time_point last_{};
};

}  // namespace velmora
