#pragma once
// The viewer of a watched script: its own keys, which never reach the game,
// and how many of the script's ticks each 17 ms slot plays. Kept apart from
// the window so that it is the same in every shell that watches.
#include <cstdint>
#include <string>

namespace velmora {

constexpr int32_t kFastForwardTicks = 8;  // ticks per slot while Right is held

class Viewer {
 public:
  // The viewer's keys by virtual-key code: Space (or P or Pause, as in
  // play) pauses and resumes, Right
  // held runs fast, '.' (either keyboard) steps one tick while paused,
  // Escape ends. A held key's auto-repeat does not pause and resume again.
  void KeyDown(uint32_t virtualKey, bool repeat);
  void KeyUp(uint32_t virtualKey);
  // The window lost the keyboard: a key released elsewhere must not leave
  // it running fast.
  void FocusLost() { fast_ = false; }

  // Ticks to play now that a slot has come: none while paused (but one a
  // step asked for), eight while running fast, otherwise one.
  int32_t TicksForSlot();

  bool paused() const { return paused_; }
  bool fast() const { return fast_; }
  bool quit() const { return quit_; }

 private:
  bool paused_ = false;
  bool fast_ = false;
  bool quit_ = false;
  int32_t steps_ = 0;  // asked for while paused, not yet played
};

// What the watched run is doing, for the window title.
struct WatchProgress {
  std::string scriptName;  // the file's name without its folders
  int64_t tick = 0;
  int64_t totalTicks = 0;
  bool paused = false;
  bool ended = false;
  std::string failure;  // why the script stopped, when it failed
};

// "Velmora — run.txt — 1234 / 5600", and after it " — paused", " — end",
// or the failure.
std::string WatchTitle(const WatchProgress& progress);

// "Velmora — run.txt — timedemo", for the window of a timed run.
std::string TimedemoTitle(const std::string& scriptName);

// The last part of a path, after the last of the platform's `separators`
// ("/" on POSIX systems, "/\\" on Windows).
std::string FileNameOf(const std::string& path, const char* separators);

}  // namespace velmora
