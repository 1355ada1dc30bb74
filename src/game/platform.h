#pragma once
// What the game needs of the platform beyond drawing. A shell passes one in;
// the game reaches for nothing else.
#include <cstdint>
#include <string>

namespace velmora {

class Platform {
 public:
  virtual ~Platform() = default;

  // The calendar time in whole seconds; read once at the start of each tick.
  virtual int64_t ClockSeconds() = 0;

  // Asks for a repaint of the whole window without erasing it.
  virtual void RequestRepaint() = 0;

  // The stage file cannot be opened. A program shell prints the game's
  // message and ends the process with exit code 1; if it returns, the game
  // goes on with the cells as they were.
  virtual void StageFileFailed(const std::string& path, const std::string& reason) = 0;
};

}  // namespace velmora
