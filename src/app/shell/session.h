#pragma once
// One played session: the game, the clock its ticks read and the optional
// recording, behind the handful of calls a shell makes. Every shell (the
// SDL window, the Win32 window, the headless replay) drives the game only
// through a Session, so the recording protocol exists once:
//
//   - the first paint, before any tick, is not written: a replay begins
//     with it;
//   - a tick whose paint followed is written as `tick`, one whose paint did
//     not (the window could not be seen) as `timer`, any other paint as
//     `paint`; runs of each are coalesced by the recorder;
//   - the second a tick read is written as a `clock` line before it when it
//     differs from the last one written;
//   - a key event is written before the game hears of it;
//   - a new game (Restart) is written as `restart`, and its first paint,
//     like the program's, is not: the replay makes it.
//
// A shell whose paint arrives as its own message (Win32) calls Timer() and
// later Paint(); a shell that paints right after the tick (SDL, replay)
// calls Tick(). A tick stays open until its paint or the next event decides
// what it was.
#include <cstdint>
#include <memory>
#include <string>

#include "app/shell/recorder.h"
#include "base/null_platform.h"
#include "map/map.h"

namespace velmora {

class Canvas;
class GAME;

class Session {
 public:
  // Where the ticks read their second: the calendar (a window) or the
  // value last given to SetClock (a replay, a test).
  enum class Clock { kWall, kSet };

  // What a call did, as far as the shell must act on it.
  enum class Result {
    kDone,            // nothing for the shell to show
    kPainted,         // a frame was composed: show the back buffer
    kStageUnreadable  // the stage file failed: see stageFailure()
  };

  explicit Session(Clock clock);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session();

  // Before Start: writes the session to `path` as it goes. False, with the
  // path and the reason in `error`, when the file cannot be written.
  bool Record(const std::string& path, std::string& error);

  // Builds the game, reading the stage from `stagePath`.
  Result Start(const std::string& stagePath = kStageFile);

  // One timer event and, when the shell can show it, its paint.
  Result Tick(Canvas& canvas, bool visible);
  // One timer event whose paint, if any, comes later through Paint().
  // True when the game asked for a repaint.
  bool Timer();
  // Composes a frame: the paint of the open tick, or one the window system
  // added.
  Result Paint(Canvas& canvas);
  void KeyDown(uint32_t virtualKey);
  void KeyUp(uint32_t virtualKey);
  // A new game, as when the program starts: the stage read again from the
  // path Start was given, every field as at the start, then the first paint
  // that a start makes. The clock is left as it is.
  Result Restart(Canvas& canvas);
  // The shell is done: an open tick is written as one without a paint, and
  // the recording is written out.
  void Finish();
  // Writes out what is recorded so far, the open tick aside: for a shell
  // about to end the process at once (a lost display). Plain system calls
  // only.
  void Flush() { recorder_.Flush(); }
  bool recordingStopped() const { return recorder_.stopped(); }

  // A replay's `clock` line; read by the ticks of a Clock::kSet session.
  void SetClock(int64_t seconds) { platform_.seconds = seconds; }

  GAME& game() { return *game_; }
  const StageFailure& stageFailure() const { return stageFailure_; }

 private:
  void CloseTickWithoutPaint();
  Result CheckStage();

  Clock clock_;
  NullPlatform platform_;
  std::unique_ptr<GAME> game_;
  Recorder recorder_;
  StageFailure stageFailure_;
  std::string stagePath_;
  bool shownFirst_ = false;
  bool tickOpen_ = false;
  int64_t tickSeconds_ = 0;
};

}  // namespace velmora
