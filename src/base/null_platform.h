#pragma once
// A platform with no window behind it: the clock says what it is told, and
// repaint requests are counted for whoever drives the game to look at. The
// session of every shell runs the game on one, and so do the replay, the
// benchmark and the tests.
#include <cstdint>

#include "base/platform.h"

namespace velmora {

class NullPlatform final : public Platform {
 public:
  int64_t seconds = 0;
  int64_t clockReads = 0;
  int64_t repaints = 0;

  int64_t ClockSeconds() override {
    ++clockReads;
    return seconds;
  }
  void RequestRepaint() override { ++repaints; }
};

}  // namespace velmora
