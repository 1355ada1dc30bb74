#include "app/shell/replay.h"

#include <cstdio>

#include "app/shell/data_folder.h"

namespace velmora {

void ReportScriptFailure(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "velmora: %s\n", message.c_str());
}

bool LoadScriptAndStart(ScriptRunner& runner, const std::string& scriptPath, const std::string& dataFolder,
                        const std::string& scriptName) {
  std::string error;
  if (!runner.Load(scriptPath, error, scriptName)) {
    ReportScriptFailure(error);
    return false;
  }
  runner.StartGame(StagePath(dataFolder));
  return true;
}

int RunReplay(const std::string& scriptPath, const std::string& dataFolder,
              const std::function<Canvas&()>& openCanvas) {
  ScriptRunner runner;
  if (!LoadScriptAndStart(runner, scriptPath, dataFolder)) return runner.exitCode();
  runner.FirstPaint(openCanvas());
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
