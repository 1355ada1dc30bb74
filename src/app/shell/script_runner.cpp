/*
 * Turns a checked replay script into single game events. Loading reads and parses the script, then
 * tries each expect line against a blank game, so that a wrong field is refused before anything
 * runs. After that the game must be started and given its first paint, which also sets the canvas
 * later steps draw on. Each step then runs the commands that take no time until it reaches one
 * that gives an event, and a nonzero exit code ends the run for good.
 */
#include "app/shell/script_runner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/shell/printable.h"
#include "app/shell/script_file.h"
#include "app/shell/stage_failure.h"
#include "base/null_platform.h"
#include "game/game.h"
#include "game/state_line.h"
#include "render/bmp.h"
#include "render/canvas.h"

namespace velmora {
namespace {

std::string Join(const std::vector<int64_t>& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ' ';
    text += std::to_string(values[i]);
  }
  return text;
}

// Stops at the first bad expect line, with `error` naming it. Only the shape is compared here; the
// numbers themselves are compared when the line runs.
bool CheckExpectations(const std::string& scriptPath, const Script& script, std::string& error) {
  // A game that reads no stage: its shape alone tells which paths exist and
  // how many numbers each holds.
  NullPlatform platform;
  GAME shape(platform, "");
  std::vector<int64_t> values;
  std::vector<int64_t> given;
  std::string path;
  for (const ScriptCommand& command : script) {
    if (command.kind != ScriptCommand::Kind::kExpect) continue;
    path.assign(script.Text(command));
    const bool found = LookupState(shape, path, values);
    script.Values(command, given);
    if (found && (values.size() == 1 || values.size() == 4) && values.size() == given.size()) continue;
    const std::string where =
        Printable(scriptPath, kShownPathBytes) + ":" + std::to_string(command.line) + ": ";
    const std::string field = "'" + Printable(path) + "'";
    if (!found) {
      error = where + "no field " + field + " in the state";
      return false;
    }
    // Tested before the counts are compared: a field of, say, 3 numbers is refused even when the
    // line gives 3.
    if (values.size() != 1 && values.size() != 4) {
      error = where + field + " holds " + std::to_string(values.size()) +
              " numbers; expect checks a number or a box";
      return false;
    }
    // A one-number field given four numbers ends as "holds 1 number, the line gives 4".
    error = where + field + " holds " + std::to_string(values.size()) +
            (values.size() == 1 ? " number" : " numbers") + ", the line gives " +
            std::to_string(given.size());
    return false;
  }
  return true;
}

// Why standard output did not take the state lines, from errno.
std::string StateLinesFailure() {
  return std::string("cannot write the state lines to standard output: ") +
         std::strerror(errno != 0 ? errno : EIO);
}

// Each state line goes out whole and at once, so a run that is killed loses
// none it printed; next to making the line that costs nothing to speak of
// (measured in the benchmark). Otherwise the reason.
bool PrintStateLine(const std::string& line, std::string& error) {
  // Cleared first, so that a failure which sets no errno is reported as EIO and not as some older
  // error.
  errno = 0;
  if (std::fwrite(line.data(), 1, line.size(), stdout) == line.size() &&
      std::fputc('\n', stdout) != EOF && std::fflush(stdout) == 0) {
    return true;
  }
  error = StateLinesFailure();
  return false;
}

}  // namespace

ScriptRunner::ScriptRunner() : session_(Session::Clock::kSet) {}

// A failure here is told through `error` and the exit code alone; failure() has no text for it.
bool ScriptRunner::Load(const std::string& scriptPath, std::string& error, const std::string& name) {
  path_ = name.empty() ? scriptPath : name;
  // Each line is checked as it is read; only the commands are kept.
  ScriptParser parser(path_, script_);
  const bool read = ReadScriptLines(
      scriptPath, [&parser](std::string_view line) { return parser.Line(line); }, error, name);
  // A line the parser refuses only stops the taking, and the read still returns true, so the
  // parser's error is asked for separately. When the read itself fails, its message stands.
  if (read && !parser.error().empty()) error = parser.error();
  if (!read || !parser.error().empty() || !CheckExpectations(path_, script_, error)) {
    script_.Clear();
    exitCode_ = kExitScriptError;
    return false;
  }
  totalTicks_ = 0;
  for (const ScriptCommand& command : script_) {
    // Paints and restarts are left out: "tick 2", "paint", "timer 2" and "tick" make 5.
    if (command.kind == ScriptCommand::Kind::kTick || command.kind == ScriptCommand::Kind::kTimer) {
      totalTicks_ += script_.Count(command);
    }
    if (command.kind == ScriptCommand::Kind::kFrame) writesFrames_ = true;
  }
  return true;
}

bool ScriptRunner::StartGame(const std::string& stagePath) { return StageRead(session_.Start(stagePath)); }

// Only the address is kept, so the canvas must outlive the steps. This has to come before the
// first Step, which draws through it.
bool ScriptRunner::FirstPaint(Canvas& canvas) {
  canvas_ = &canvas;
  return StageRead(session_.Paint(canvas));
}

bool ScriptRunner::StageRead(Session::Result result) {
  if (result != Session::Result::kStageUnreadable) return true;
  stageUnreadable_ = true;
  failureLine_ = 0;
  failureReason_ = UnreadableStageLine(session_.stageFailure());
  exitCode_ = kExitNoStageOrDisplay;
  return false;
}

ScriptRunner::Event ScriptRunner::Step() {
  using Kind = ScriptCommand::Kind;
  if (exitCode_ != 0) return Event::kFailed;
  while (next_ < script_.size()) {
    const ScriptCommand& command = script_[next_];
    if (command.kind == Kind::kRestart) {
      // A new game and its first frame: shown as a paint is.
      ++next_;
      if (!StageRead(session_.Restart(*canvas_))) return Event::kFailed;
      ++paintsRun_;
      return Event::kPaint;
    }
    if (command.kind != Kind::kTick && command.kind != Kind::kTimer && command.kind != Kind::kPaint) {
      ++next_;
      if (!RunInstant(command)) return Event::kFailed;
      continue;
    }
    // Counted before the event runs: with "tick 2" the first Step leaves 1 here and stays on the
    // command, the second reaches 2, moves on and sets this back to 0. The count must be at least
    // 1, or the two would never meet.
    if (++doneOfNext_ == script_.Count(command)) {
      ++next_;
      doneOfNext_ = 0;
    }
    Session::Result result;
    if (command.kind == Kind::kPaint) {
      result = session_.Paint(*canvas_);
    } else {
      // Counted before the result is known, so a tick that fails on the stage file is in
      // ticksRun() too.
      ++ticksRun_;
      result = session_.Tick(*canvas_, command.kind == Kind::kTick);
    }
    if (!StageRead(result)) return Event::kFailed;
    if (result != Session::Result::kPainted) return Event::kTimer;
    ++paintsRun_;
    return command.kind == Kind::kPaint ? Event::kPaint : Event::kTick;
  }
  // The stream's error flag stays set, so an earlier failed write is caught here even if this
  // flush succeeds.
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    failureLine_ = 0;
    failureReason_ = StateLinesFailure();
    exitCode_ = kExitOutputFailed;
    return Event::kFailed;
  }
  return Event::kEnd;
}

std::string ScriptRunner::failure() const {
  if (failureLine_ == 0) return failureReason_;
  return Printable(path_, kShownPathBytes) + ":" + std::to_string(failureLine_) + ": " + failureReason_;
}

std::string ScriptRunner::failureInFile() const {
  if (failureLine_ == 0) return failureReason_;
  return "line " + std::to_string(failureLine_) + ": " + failureReason_;
}

// A command that takes no time: false when it fails.
bool ScriptRunner::RunInstant(const ScriptCommand& command) {
  switch (command.kind) {
    case ScriptCommand::Kind::kDown:
      session_.KeyDown(command.key);
      return true;
    case ScriptCommand::Kind::kUp:
      session_.KeyUp(command.key);
      return true;
    case ScriptCommand::Kind::kClock:
      session_.SetClock(script_.Count(command));
      return true;
    case ScriptCommand::Kind::kState:
      // The failure line stays 0: the message is about standard output, not about a line of the
      // script.
      if (PrintStateLine(StateLine(session_.game()), failureReason_)) return true;
      exitCode_ = kExitOutputFailed;
      return false;
    case ScriptCommand::Kind::kFrame: {
      // Skipped before the path is looked at, so a frame that would overwrite a kept file does not
      // fail here.
      if (skipFrames_) {
        if (!saidSkipping_) std::fprintf(stderr, "velmora: watching writes no frames; the script's frame lines are skipped\n");
        saidSkipping_ = true;
        return true;
      }
      text_.assign(script_.Text(command));
      std::string reason;
      if (const std::string lost = OverwrittenBy(text_, keptFromFrames_); !lost.empty()) {
        reason = "it is " + lost + ", which the frame would destroy";
      } else {
        std::string error;
        canvas_->ReadBackBuffer(frame_);
        if (WriteBmp24File(text_, frame_, error)) return true;
        // The writer's reason begins with the path: shown at a file name's length.
        reason = error.compare(0, text_.size() + 2, text_ + ": ") == 0 ? error.substr(text_.size() + 2) : error;
      }
      failureLine_ = command.line;
      failureReason_ = "cannot write the frame: " + Printable(text_, kShownPathBytes) + ": " + Printable(reason);
      exitCode_ = kExitScriptError;
      return false;
    }
    case ScriptCommand::Kind::kExpect: {
      text_.assign(script_.Text(command));
      script_.Values(command, expected_);
      // The result can be ignored because Load has already found this path in a game of the same
      // type.
      LookupState(session_.game(), text_, found_);
      if (found_ == expected_) return true;
      failureLine_ = command.line;
      failureReason_ = "expect " + Printable(text_) + " " + Join(expected_) +
                 " failed: the state holds " + Join(found_);
      exitCode_ = kExitExpectFailed;
      return false;
    }
    // Counted commands and restart are handled in Step and do not come here.
    default:
      return true;
  }
}

}  // namespace velmora
