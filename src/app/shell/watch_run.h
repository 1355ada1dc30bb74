#pragma once
// A script watched at game speed, apart from the window that shows it: the
// script read and checked as a replay reads it, the viewer's keys, the
// ticks each slot plays, the sounds that go with them and the title that
// says where the script is. Every shell that watches plays it through this
// and only takes the keys, waits for the slots and shows the frames.
#include <cstdint>
#include <functional>
#include <string>

#include "app/shell/replay.h"
#include "app/shell/script_runner.h"
#include "app/shell/viewer.h"

namespace velmora {

class Canvas;
class GameSound;

class WatchRun {
 public:
  // Reads the script, checks it whole and builds the game, exactly as a
  // replay starts, before any window opens; false, the failure said, with
  // exitCode() to end with. `pathSeparators` as FileNameOf takes them. A
  // stage file that cannot be read, now or at a `restart`, is shown through
  // `showStageFailure` (when given) before it is said.
  bool Start(const std::string& scriptPath, const std::string& dataFolder, const char* pathSeparators,
             const StageFailureShown& showStageFailure = {});

  // The paint before any tick, into the canvas shown from now on; false
  // when the stage went missing (said, as for stageUnreadable()).
  bool FirstPaint(Canvas& canvas, GameSound& sound);

  // Plays the `slots` 17 ms slots that have come (TickSchedule says how a
  // late loop catches up): each its ticks, and the paints and instant
  // commands on the way to them. True when a frame was composed, to be shown.
  bool PlaySlots(int slots, GameSound& sound);

  // The stage file could not be read at a `restart`: the failure has been
  // said, and the watch ends at once with exitCode(), as play ends. Any
  // other failure is shown in the title until the window is closed.
  bool stageUnreadable() const { return runner_.stageUnreadable(); }

  // The title as it is now, and whether it changed since the last call.
  const std::string& title() const { return title_; }
  bool Retitle();

  Viewer& viewer() { return viewer_; }
  int exitCode() const { return runner_.exitCode(); }

 private:
  ScriptRunner runner_;
  Viewer viewer_;
  WatchProgress progress_;
  std::string title_;
  StageFailureShown showStageFailure_;
  bool playing_ = true;   // the script has not ended or failed
  bool retitle_ = false;  // the title must show the end or the failure
};

}  // namespace velmora
