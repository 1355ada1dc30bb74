#pragma once
// What the game needs of the platform beyond drawing. A shell passes one in;
// the game reaches for nothing else.
#include <cstdint>

namespace velmora {

class Platform {
 public:
  virtual ~Platform() = default;

  // The calendar time in whole seconds; read once at the start of each tick.
  virtual int64_t ClockSeconds() = 0;

  // Asks for a repaint of the whole window without erasing it.
  virtual void RequestRepaint() = 0;
};

}  // namespace velmora
