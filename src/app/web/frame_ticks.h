#pragma once
// Which ticks are due at an animation frame. The page draws on the
// browser's frame callback, whose rate is the display's (60, 75, 144 Hz or
// a slow 30), while the game steps every 17 ms: each frame runs the ticks
// that have come due since the last, at most a few, so a late frame is
// caught up smoothly but a long stall (a busy page, a debugger) does not
// come back as a burst. After a stall the schedule starts again from now.
#include <cstdint>

namespace velmora {

class FrameTicks {
 public:
  static constexpr double kPeriodMs = 17.0;
  static constexpr int kMostPerFrame = 4;

  // The first tick is due one period after `nowMs`.
  void Start(double nowMs) {
    running_ = true;
    next_ = nowMs + kPeriodMs;
  }
  // While stopped (the page hidden) nothing is due.
  void Stop() { running_ = false; }
  bool running() const { return running_; }

  // The number of ticks to run at the frame drawn at `nowMs`.
  int Due(double nowMs) {
    if (!running_) return 0;
    int count = 0;
    while (nowMs >= next_ && count < kMostPerFrame) {
      next_ += kPeriodMs;
      ++count;
    }
    if (nowMs >= next_) next_ = nowMs + kPeriodMs;
    return count;
  }

 private:
  bool running_ = false;
  double next_ = 0;
};

}  // namespace velmora
