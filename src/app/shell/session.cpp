#include "app/shell/session.h"

#include <ctime>
#include <utility>

#include "game/game.h"

namespace velmora {

Session::Session(Clock clock) : clock_(clock) {}

Session::~Session() = default;

bool Session::Record(const std::string& path, std::string& error) { return recorder_.Open(path, error); }

Session::Result Session::Start(const std::string& stagePath) {
  stagePath_ = stagePath;
  game_ = std::make_unique<GAME>(platform_, stagePath);
  return CheckStage();
}

Session::Result Session::Restart(Canvas& canvas) {
  CloseTickWithoutPaint();
  recorder_.Restart();
  // The old game goes first: a new one is built as the program builds it.
  game_.reset();
  game_ = std::make_unique<GAME>(platform_, stagePath_);
  if (CheckStage() == Result::kStageUnreadable) {
    recorder_.Flush();
    return Result::kStageUnreadable;
  }
  game_->OnPaint(canvas);
  if (CheckStage() == Result::kStageUnreadable) {
    recorder_.Flush();
    return Result::kStageUnreadable;
  }
  return Result::kPainted;
}

Session::Result Session::CheckStage() {
  std::optional<StageFailure> failure = game_->TakeStageFailure();
  if (!failure) return Result::kDone;
  stageFailure_ = std::move(*failure);
  return Result::kStageUnreadable;
}

bool Session::Timer() {
  CloseTickWithoutPaint();
  if (clock_ == Clock::kWall) platform_.seconds = static_cast<int64_t>(std::time(nullptr));
  const int64_t repaintsBefore = platform_.repaints;
  game_->OnTimer();
  tickOpen_ = true;
  tickSeconds_ = platform_.seconds;
  return platform_.repaints != repaintsBefore;
}

Session::Result Session::Tick(Canvas& canvas, bool visible) {
  // A hidden or minimised window gets no paint; ticks go on.
  if (Timer() && visible) return Paint(canvas);
  CloseTickWithoutPaint();
  return Result::kDone;
}

Session::Result Session::Paint(Canvas& canvas) {
  game_->OnPaint(canvas);
  // A stage file gone by the first play frame ends the session inside this
  // paint, before it is written down.
  // What was recorded so far is written, for the shell ends the process.
  if (CheckStage() == Result::kStageUnreadable) {
    recorder_.Flush();
    return Result::kStageUnreadable;
  }
  if (tickOpen_) {
    recorder_.Clock(tickSeconds_);
    recorder_.Tick();
    tickOpen_ = false;
  } else if (shownFirst_) {
    recorder_.Paint();
  }
  // The first paint, before any tick, is the one every replay begins with.
  shownFirst_ = true;
  return Result::kPainted;
}

void Session::KeyDown(uint32_t virtualKey) {
  CloseTickWithoutPaint();
  recorder_.KeyDown(virtualKey);
  game_->OnKeyDown(virtualKey);
}

void Session::KeyUp(uint32_t virtualKey) {
  CloseTickWithoutPaint();
  recorder_.KeyUp(virtualKey);
  game_->OnKeyUp();
}

void Session::Finish() {
  CloseTickWithoutPaint();
  recorder_.Flush();
}

void Session::CloseTickWithoutPaint() {
  if (!tickOpen_) return;
  recorder_.Clock(tickSeconds_);
  recorder_.Timer();
  tickOpen_ = false;
}

}  // namespace velmora
