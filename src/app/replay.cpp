#include "app/replay.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/script.h"
#include "app/session.h"
#include "app/stage_failure.h"
#include "base/null_platform.h"
#include "game/game.h"
#include "game/state_line.h"
#include "render/bmp.h"
#include "render/canvas.h"

namespace velmora {
namespace {

[[noreturn]] void ExitOnStage(const Session& session) { ExitForUnreadableStage(session.stageFailure()); }

bool ReadWholeFile(const std::string& path, std::string& text, std::string& error) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = path + ": " + std::strerror(errno != 0 ? errno : ENOENT);
    return false;
  }
  char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  const int savedErrno = errno;
  std::fclose(file);
  if (failed) {
    error = path + ": " + std::strerror(savedErrno != 0 ? savedErrno : EIO);
    return false;
  }
  return true;
}

std::string Join(const std::vector<int64_t>& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ' ';
    text += std::to_string(values[i]);
  }
  return text;
}

bool CheckExpectations(const std::string& scriptPath, const std::vector<ScriptCommand>& commands,
                       std::string& error) {
  // A game that reads no stage: its shape alone tells which paths exist and
  // how many numbers each holds.
  NullPlatform platform;
  GAME shape(platform, "");
  std::vector<int64_t> values;
  for (const ScriptCommand& command : commands) {
    if (command.kind != ScriptCommand::Kind::kExpect) continue;
    const std::string where = scriptPath + ":" + std::to_string(command.line) + ": ";
    if (!LookupState(shape, command.text, values)) {
      error = where + "no field '" + command.text + "' in the state";
      return false;
    }
    if (values.size() != 1 && values.size() != 4) {
      error = where + "'" + command.text + "' holds " + std::to_string(values.size()) +
              " numbers; expect checks a number or a box";
      return false;
    }
    if (values.size() != command.values.size()) {
      error = where + "'" + command.text + "' holds " + std::to_string(values.size()) +
              (values.size() == 1 ? " number" : " numbers") + ", the line gives " +
              std::to_string(command.values.size());
      return false;
    }
  }
  return true;
}

}  // namespace

int RunReplay(const std::string& scriptPath, const std::function<Canvas&()>& openCanvas,
              ReplayObserver* observer) {
  ReplayObserver unobserved;
  ReplayObserver& watch = observer != nullptr ? *observer : unobserved;
  std::string text;
  std::string error;
  std::vector<ScriptCommand> commands;
  if (!ReadWholeFile(scriptPath, text, error) || !ParseScript(scriptPath, text, commands, error) ||
      !CheckExpectations(scriptPath, commands, error)) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
    return kExitScriptError;
  }

  Session session(Session::Clock::kSet);
  if (session.Start() == Session::Result::kStageUnreadable) ExitOnStage(session);
  GAME& game = session.game();
  Canvas& canvas = openCanvas();
  if (session.Paint(canvas) == Session::Result::kStageUnreadable) ExitOnStage(session);
  if (watch.painted && !watch.painted(canvas)) return 1;
  if (watch.started) watch.started();
  // What a paint of the script composed, shown to the observer.
  auto shown = [&](Session::Result result) {
    if (result == Session::Result::kStageUnreadable) ExitOnStage(session);
    if (result != Session::Result::kPainted) return true;
    ++watch.paints;
    return !watch.painted || watch.painted(canvas);
  };

  Surface frame;
  std::vector<int64_t> found;
  using Kind = ScriptCommand::Kind;
  for (const ScriptCommand& command : commands) {
    switch (command.kind) {
      case Kind::kTick:
      case Kind::kTimer:
        for (int64_t i = 0; i < command.count; ++i) {
          ++watch.ticks;
          if (!shown(session.Tick(canvas, command.kind == Kind::kTick))) return 1;
        }
        break;
      case Kind::kPaint:
        for (int64_t i = 0; i < command.count; ++i) {
          if (!shown(session.Paint(canvas))) return 1;
        }
        break;
      case Kind::kDown:
        session.KeyDown(command.key);
        break;
      case Kind::kUp:
        session.KeyUp(command.key);
        break;
      case Kind::kClock:
        session.SetClock(command.count);
        break;
      case Kind::kState: {
        const std::string line = StateLine(game);
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        break;
      }
      case Kind::kFrame:
        canvas.ReadBackBuffer(frame);
        if (!WriteBmp24File(command.text, frame, error)) {
          std::fprintf(stderr, "velmora: %s:%d: cannot write the frame: %s\n", scriptPath.c_str(),
                       command.line, error.c_str());
          return kExitScriptError;
        }
        break;
      case Kind::kExpect:
        LookupState(game, command.text, found);
        if (found != command.values) {
          std::fflush(stdout);
          std::fprintf(stderr, "velmora: %s:%d: expect %s %s failed: the state holds %s\n",
                       scriptPath.c_str(), command.line, command.text.c_str(),
                       Join(command.values).c_str(), Join(found).c_str());
          return kExitExpectFailed;
        }
        break;
    }
  }
  std::fflush(stdout);
  return 0;
}

}  // namespace velmora
