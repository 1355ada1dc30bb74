#pragma once
// Plays a replay script through a Session one event at a time, so that every
// mode that plays scripts shares one reading of them: --replay runs it to the
// end, --timedemo as fast as it goes, --watch one tick per 17 ms slot. The
// checks, the state lines, the frames and the failures are the same bytes
// in all of them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/exit_codes.h"
#include "app/shell/read_files.h"
#include "app/shell/script.h"
#include "app/shell/session.h"
#include "render/surface.h"

namespace velmora {

class Canvas;

class ScriptRunner {
 public:
  ScriptRunner();

  // Reads the script and checks it whole before anything runs. False with
  // the message ("FILE:LINE: reason") in `error`; the exit code is then
  // kExitScriptError. A `name` stands for the path in every message (see
  // ReadScriptLines).
  bool Load(const std::string& scriptPath, std::string& error, const std::string& name = std::string());

  // Builds the game, as a window does before it shows. False when the
  // stage file cannot be opened: see stageUnreadable().
  [[nodiscard]] bool StartGame(const std::string& stagePath = kStageFile);
  // The paint before any tick, into the canvas the script draws on from now
  // on. False when the stage file failed in it, as StartGame.
  [[nodiscard]] bool FirstPaint(Canvas& canvas);
  // `frame` lines write nothing from now on; the first one says so once on
  // standard error. Watching a script someone else made is to look at it:
  // it must not fill the disk.
  void SkipFrames() { skipFrames_ = true; }
  // No frame is written in the place of one of `files` (the run's own):
  // such a frame line fails as an unwritable one does.
  void KeepFromFrames(std::vector<ReadFile> files) { keptFromFrames_ = std::move(files); }

  enum class Event {
    kTick,   // a timer event and its paint: a frame to show, one tick of time
    kTimer,  // a timer event with no paint
    kPaint,  // a frame composed with no tick (also a restart's first frame)
    kEnd,    // the script is done
    kFailed  // an expect failed, a frame or a state line could not be written, or the
             // stage file could not be opened (a restart, the first play frame): see failure()
  };
  // Runs commands up to and including the next event of the game; the
  // commands without one (keys, clock, state, frame, expect) run on the way.
  Event Step();

  int64_t ticksRun() const { return ticksRun_; }
  int64_t paintsRun() const { return paintsRun_; }  // after the first
  int64_t totalTicks() const { return totalTicks_; }  // timer events in the whole script
  bool writesFrames() const { return writesFrames_; }  // the script holds a frame command
  // After kFailed: the message without the program's name ("FILE:LINE:
  // reason", or the reason alone when no line is to blame), the same
  // without the file ("line LINE: reason"), and the exit code.
  std::string failure() const;
  std::string failureInFile() const;
  int exitCode() const { return exitCode_; }
  // The run failed on the stage file (StartGame, FirstPaint or kFailed):
  // the program says so with SayUnreadableStage, not as a script's failure,
  // and ends with kExitNoStageOrDisplay.
  bool stageUnreadable() const { return stageUnreadable_; }
  const StageFailure& stageFailure() const { return session_.stageFailure(); }
  GAME& game() { return session_.game(); }

 private:
  bool RunInstant(const ScriptCommand& command);
  // False, the failure kept, when `result` says the stage file failed.
  bool StageRead(Session::Result result);

  std::string path_;
  Script script_;
  Session session_;
  Canvas* canvas_ = nullptr;
  size_t next_ = 0;       // the command to run
  int64_t doneOfNext_ = 0;  // events of a counted command already run
  int64_t ticksRun_ = 0;
  int64_t paintsRun_ = 0;
  int64_t totalTicks_ = 0;
  bool writesFrames_ = false;
  int64_t failureLine_ = 0;  // 0: no line is to blame
  std::string failureReason_;
  int exitCode_ = 0;
  bool stageUnreadable_ = false;
  bool skipFrames_ = false;
  bool saidSkipping_ = false;
  std::vector<ReadFile> keptFromFrames_;
  Surface frame_;               // kept between frame commands
  std::vector<int64_t> found_;     // kept between expect commands
  std::vector<int64_t> expected_;  // likewise
  std::string text_;               // a frame's path, an expect's field
};

}  // namespace velmora
