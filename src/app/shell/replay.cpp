#include "app/shell/replay.h"

#include <cstdio>

#include "app/shell/data_folder.h"
#include "render/unseen_canvas.h"

namespace velmora {

void ReportScriptFailure(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "velmora: %s\n", message.c_str());
}

bool LoadScript(ScriptRunner& runner, const std::string& scriptPath, const std::string& scriptName) {
  std::string error;
  if (!runner.Load(scriptPath, error, scriptName)) {
    ReportScriptFailure(error);
    return false;
  }
  return true;
}

bool LoadScriptAndStart(ScriptRunner& runner, const std::string& scriptPath, const std::string& dataFolder,
                        const std::string& scriptName) {
  if (!LoadScript(runner, scriptPath, scriptName)) return false;
  runner.StartGame(StagePath(dataFolder));
  return true;
}

int RunReplay(const std::string& scriptPath, const std::string& dataFolder,
              const std::function<Canvas&()>& openCanvas, const std::function<void()>& checkSheets) {
  ScriptRunner runner;
  if (!LoadScriptAndStart(runner, scriptPath, dataFolder)) return runner.exitCode();
  // A script that writes no frame shows its pixels to no one: the sheets
  // are checked and their problems said as a load says them, and the draws
  // are dropped. The paints, and all that they change in the game, still
  // run, so the state lines are the same bytes.
  UnseenCanvas unseen;
  if (runner.writesFrames() || !checkSheets) {
    runner.FirstPaint(openCanvas());
  } else {
    checkSheets();
    runner.FirstPaint(unseen);
  }
  for (;;) {
    switch (runner.Step()) {
      case ScriptRunner::Event::kEnd:
        return 0;
      case ScriptRunner::Event::kFailed:
        ReportScriptFailure(runner.failure());
        return runner.exitCode();
      default:
        break;
    }
  }
}

}  // namespace velmora
