#include "app/shell/replay.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "app/shell/data_folder.h"
#include "app/shell/read_files.h"
#include "app/shell/stage_failure.h"
#include "render/unseen_canvas.h"

namespace velmora {

void ReportScriptFailure(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "velmora: %s\n", message.c_str());
}

int ReportRunFailure(const ScriptRunner& runner, const StageFailureShown& showStageFailure) {
  if (runner.stageUnreadable()) {
    if (showStageFailure) showStageFailure(runner.stageFailure());
    return SayUnreadableStage(runner.stageFailure());
  }
  ReportScriptFailure(runner.failure());
  return runner.exitCode();
}

bool LoadScriptAndStart(ScriptRunner& runner, const std::string& scriptPath, const std::string& dataFolder,
                        const std::string& scriptName, const StageFailureShown& showStageFailure) {
  std::string error;
  if (!runner.Load(scriptPath, error, scriptName)) {
    ReportScriptFailure(error);
    return false;
  }
  std::vector<ReadFile> read = GameFiles(dataFolder);
  read.push_back({scriptPath, "the script itself"});
  runner.KeepFromFrames(std::move(read));
  if (runner.StartGame(StagePath(dataFolder))) return true;
  ReportRunFailure(runner, showStageFailure);
  return false;
}

Canvas* CanvasToDrawOn(const ScriptRunner& runner, const CanvasOpener& openCanvas,
                       const std::function<void()>& checkSheets, Canvas& unseen, int& exitCode) {
  // A script that writes no frame shows its pixels to no one: the sheets
  // are checked and their problems said as a load says them, and the draws
  // are dropped. The paints, and all that they change in the game, still
  // run, so the state lines are the same bytes.
  if (runner.writesFrames() || !checkSheets) return openCanvas(exitCode);
  checkSheets();
  return &unseen;
}

int RunReplay(const std::string& scriptPath, const std::string& dataFolder, const CanvasOpener& openCanvas,
              const std::function<void()>& checkSheets) {
  ScriptRunner runner;
  if (!LoadScriptAndStart(runner, scriptPath, dataFolder)) return runner.exitCode();
  UnseenCanvas unseen;
  int exitCode = 0;
  Canvas* canvas = CanvasToDrawOn(runner, openCanvas, checkSheets, unseen, exitCode);
  if (canvas == nullptr) return exitCode;
  if (!runner.FirstPaint(*canvas)) return ReportRunFailure(runner);
  for (;;) {
    switch (runner.Step()) {
      case ScriptRunner::Event::kEnd:
        return 0;
      case ScriptRunner::Event::kFailed:
        return ReportRunFailure(runner);
      default:
        break;
    }
  }
}

}  // namespace velmora
