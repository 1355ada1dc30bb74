/*
 * Plays a script without a window: load it, start the game, paint once, then step until the script
 * ends or a step fails. The canvas is opened only after the script has loaded, so a bad script is
 * reported without it.
 */
#include "app/replay.h"

#include <cstdio>

namespace velmora {

void ReportScriptFailure(const std::string& message) {
  // Flushed first so that output already printed comes before the message when both streams go to
  // the same place.
  std::fflush(stdout);
  std::fprintf(stderr, "velmora: %s\n", message.c_str());
}

bool LoadScriptAndStart(ScriptRunner& runner, const std::string& scriptPath) {
  std::string error;
  if (!runner.Load(scriptPath, error)) {
    ReportScriptFailure(error);
    return false;
  }
  runner.StartGame();
  return true;
}

int RunReplay(const std::string& scriptPath, const std::function<Canvas&()>& openCanvas) {
  ScriptRunner runner;
  if (!LoadScriptAndStart(runner, scriptPath)) return runner.exitCode();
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
