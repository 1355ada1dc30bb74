#include "app/replay.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/script.h"
#include "app/stage_failure.h"
#include "game/game.h"
#include "game/state_line.h"
#include "render/bmp.h"
#include "render/canvas.h"

namespace velmora {
namespace {

class ReplayPlatform : public Platform {
 public:
  int64_t seconds = 0;
  int64_t ClockSeconds() override { return seconds; }
  void RequestRepaint() override {}
  void StageFileFailed(const std::string& path, const std::string& reason) override {
    ExitForUnreadableStage(path, reason);
  }
};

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

// A game that reads no stage: its shape alone tells which paths exist and
// how many numbers each holds.
class ShapeOnlyPlatform : public Platform {
 public:
  int64_t ClockSeconds() override { return 0; }
  void RequestRepaint() override {}
  void StageFileFailed(const std::string&, const std::string&) override {}
};

bool CheckExpectations(const std::string& scriptPath, const std::vector<ScriptCommand>& commands,
                       std::string& error) {
  ShapeOnlyPlatform platform;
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

  ReplayPlatform platform;
  GAME game(platform);
  Canvas& canvas = openCanvas();
  game.OnPaint(canvas);
  if (watch.painted && !watch.painted(canvas)) return 1;
  if (watch.started) watch.started();
  // One paint of the script, shown to the observer.
  auto paint = [&]() {
    game.OnPaint(canvas);
    ++watch.paints;
    return !watch.painted || watch.painted(canvas);
  };

  Surface frame;
  std::vector<int64_t> found;
  using Kind = ScriptCommand::Kind;
  for (const ScriptCommand& command : commands) {
    switch (command.kind) {
      case Kind::kTick:
        for (int64_t i = 0; i < command.count; ++i) {
          game.OnTimer();
          ++watch.ticks;
          if (!paint()) return 1;
        }
        break;
      case Kind::kTimer:
        for (int64_t i = 0; i < command.count; ++i) game.OnTimer();
        watch.ticks += command.count;
        break;
      case Kind::kPaint:
        for (int64_t i = 0; i < command.count; ++i) {
          if (!paint()) return 1;
        }
        break;
      case Kind::kDown:
        game.OnKeyDown(command.key);
        break;
      case Kind::kUp:
        game.OnKeyUp();
        break;
      case Kind::kClock:
        platform.seconds = command.count;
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
