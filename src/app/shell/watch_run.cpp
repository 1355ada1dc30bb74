#include "app/shell/watch_run.h"

#include "app/shell/game_sound.h"
#include "app/shell/replay.h"

namespace velmora {

bool WatchRun::Start(const std::string& scriptPath, const std::string& dataFolder, const char* pathSeparators,
                     const StageFailureShown& showStageFailure) {
  showStageFailure_ = showStageFailure;
  if (!LoadScriptAndStart(runner_, scriptPath, dataFolder, std::string(), showStageFailure_)) return false;
  runner_.SkipFrames();
  progress_.scriptName = FileNameOf(scriptPath, pathSeparators);
  progress_.totalTicks = runner_.totalTicks();
  title_ = WatchTitle(progress_);
  return true;
}

bool WatchRun::FirstPaint(Canvas& canvas, GameSound& sound) {
  if (!runner_.FirstPaint(canvas)) {
    ReportRunFailure(runner_, showStageFailure_);
    return false;
  }
  sound.Heard(runner_.game());
  return true;
}

bool WatchRun::PlaySlots(int slots, GameSound& sound) {
  bool composed = false;
  for (; slots > 0; --slots) {
    int32_t ticks = playing_ ? viewer_.TicksForSlot() : 0;
    // Faster than the game's speed the sounds would be a rattle: the cues
    // are followed unheard and the music waits.
    sound.SetHushed(ticks > 1);
    sound.SetPaused(viewer_.paused() && ticks == 0);
    while (ticks > 0) {
      const ScriptRunner::Event step = runner_.Step();
      if (step == ScriptRunner::Event::kEnd || step == ScriptRunner::Event::kFailed) {
        playing_ = false;
        progress_.ended = true;
        retitle_ = true;
        // The window stays on the last frame until it is closed; a loop of
        // music going on over a still picture would sound like play.
        sound.EndMusic();
        if (step == ScriptRunner::Event::kFailed) {
          ReportRunFailure(runner_, showStageFailure_);
          progress_.failure = runner_.failureInFile();
        }
        break;
      }
      sound.Heard(runner_.game());
      if (step == ScriptRunner::Event::kTick || step == ScriptRunner::Event::kTimer) --ticks;
      if (step == ScriptRunner::Event::kTick || step == ScriptRunner::Event::kPaint) composed = true;
    }
  }
  return composed;
}

bool WatchRun::Retitle() {
  // The title is built again only when something it shows has changed.
  const int64_t tick = runner_.ticksRun();
  if (!retitle_ && tick == progress_.tick && viewer_.paused() == progress_.paused) return false;
  progress_.tick = tick;
  progress_.paused = viewer_.paused();
  retitle_ = false;
  const std::string title = WatchTitle(progress_);
  if (title == title_) return false;
  title_ = title;
  return true;
}

}  // namespace velmora
