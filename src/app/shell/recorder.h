#pragma once
// Writes a played session as a replay script while it goes.
//
// Lines are kept in memory and written out on every key event and after
// every kEventsPerFlush ticks and paints (a quarter of a second of play), so
// no tick costs a system call and a session that ends abruptly leaves a
// valid script that lacks at most the last quarter second of ticks. Runs of
// the same event are coalesced into one `tick N` line; in a regular file the
// line of the run still going is rewritten in place at each write, while a
// pipe or other stream that cannot seek gets the part of the run so far as a
// line of its own. An existing file is emptied only at the first event, so
// a start that fails keeps it. When a write fails the file is cut back to
// its last complete line, the recording stops with one line on standard
// error, and the game plays on.
#include <cstdint>
#include <string>

namespace velmora {

class Recorder {
 public:
  static constexpr int kEventsPerFlush = 15;

  Recorder() = default;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  ~Recorder();  // writes what is left

  // Checks that `path` can be written, and for a pipe or device starts the
  // script there; a regular file is left untouched until the first event.
  // False with `error` as "PATH: reason" when it cannot be written.
  bool Open(const std::string& path, std::string& error);
  bool recording() const { return state_ == State::kReady || state_ == State::kWriting; }
  // A write failed and the recording ended there.
  bool stopped() const { return state_ == State::kStopped; }

  // The second the game read at the start of a tick; written only when it
  // differs from the last one written. Call it before that tick's event.
  void Clock(int64_t seconds);
  void Tick();   // a timer event with its paint
  void Timer();  // a timer event without a paint (window not visible)
  void Paint();  // a paint the window system added
  void KeyDown(uint32_t code);
  void KeyUp(uint32_t code);
  void Restart();  // the player started a new game

  // Writes every event so far. Only plain system calls: fit to be called on
  // the way out of a handler of a lost display.
  void Flush();

 private:
  enum class State { kOff, kReady, kWriting, kStopped };
  enum class Run { kNone, kTick, kTimer, kPaint };
  bool Begin();
  void Count(Run run);
  void Line(const std::string& text);
  void EndRun();
  void AppendRunLine(std::string& text) const;
  void Stop(int error, size_t written);

  State state_ = State::kOff;
  int fd_ = -1;
  bool seekable_ = false;        // a regular file: runs are rewritten in place
  bool createAtStart_ = false;   // the file did not exist when opened
  std::string path_;
  std::string pending_;          // whole lines not yet written, from pendingAt_ on
  int64_t pendingAt_ = 0;        // where pending_ goes in the file
  int64_t position_ = 0;         // where the descriptor stands
  Run run_ = Run::kNone;
  int64_t runLength_ = 0;
  int unwritten_ = 0;            // ticks and paints since the last write
  bool clockWritten_ = false;
  int64_t lastClock_ = 0;
};

}  // namespace velmora
