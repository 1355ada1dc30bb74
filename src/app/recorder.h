#pragma once
// Writes a played session as a replay script while it goes. Runs of the same
// event are coalesced by rewriting the last line in place, and the file is
// flushed after every event, so a session that ends abruptly still leaves a
// valid script of everything up to that point.
#include <cstdint>
#include <cstdio>
#include <string>

namespace velmora {

class Recorder {
 public:
  Recorder() = default;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  ~Recorder();

  bool Open(const std::string& path, std::string& error);
  bool recording() const { return file_ != nullptr; }

  // The second the game read at the start of a tick; written only when it
  // differs from the last one written. Call it before that tick's event.
  void Clock(int64_t seconds);
  void Tick();   // a timer event with its paint
  void Timer();  // a timer event without a paint (window not visible)
  void Paint();  // a paint the window system added
  void KeyDown(uint32_t code);
  void KeyUp(uint32_t code);

 private:
  enum class Run { kNone, kTick, kTimer, kPaint };
  void Count(Run run);
  void Line(const std::string& text);
  void Finish();  // flush, or give up recording after a write error

  std::FILE* file_ = nullptr;
  std::string path_;
  Run run_ = Run::kNone;
  int64_t runLength_ = 0;
  long runStart_ = 0;
  bool clockWritten_ = false;
  int64_t lastClock_ = 0;
};

}  // namespace velmora
