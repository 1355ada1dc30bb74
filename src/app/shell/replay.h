#pragma once
#include <functional>
#include <string>

#include "app/shell/script_runner.h"

namespace velmora {

class Canvas;

// Loads the sheets and gives the canvas a script draws on; null when there
// is none, the reason said and `exitCode` set to the code the run ends with.
using CanvasOpener = std::function<Canvas*(int& exitCode)>;

// Runs the script at `scriptPath` headless, as a window would: the script is
// checked whole, the game built from the stage file in `dataFolder` (empty:
// the working directory; an unreadable stage file ends the run with its
// message and code 1), then `openCanvas` loads the sheets and gives the
// canvas to draw on, the first paint comes, and the commands run. Given
// `checkSheets`, a script with no frame command is drawn on no canvas:
// `checkSheets` says what loading the sheets would have said of them.
// Returns the exit code.
int RunReplay(const std::string& scriptPath, const std::string& dataFolder, const CanvasOpener& openCanvas,
              const std::function<void()>& checkSheets = std::function<void()>());

// What a replay draws on: `openCanvas`'s canvas, or with `checkSheets`
// given and no frame command in the script, `unseen` once the sheets are
// checked. Null as `openCanvas` gives it.
Canvas* CanvasToDrawOn(const ScriptRunner& runner, const CanvasOpener& openCanvas,
                       const std::function<void()>& checkSheets, Canvas& unseen, int& exitCode);

// Shows a stage file that cannot be read to a player who may see no
// terminal (the Windows program's message box), before the failure is said;
// empty where the terminal is enough.
using StageFailureShown = std::function<void(const StageFailure&)>;

// The start that every mode that plays a script shares: the script read and
// checked whole, then the game built from the stage file in `dataFolder`.
// False when either fails, the failure reported (ReportRunFailure): the run
// then ends with runner.exitCode(). A `scriptName` stands for the path in
// the messages (see ScriptRunner::Load).
bool LoadScriptAndStart(ScriptRunner& runner, const std::string& scriptPath, const std::string& dataFolder,
                        const std::string& scriptName = std::string(),
                        const StageFailureShown& showStageFailure = {});

// What every mode that plays a script prints when it cannot: "velmora: "
// and the message, on standard error, after what standard output holds.
void ReportScriptFailure(const std::string& message);

// Says why the runner failed (a script's failure as ReportScriptFailure
// says it, a stage file that cannot be opened as SayUnreadableStage does,
// shown first through `showStageFailure` when given) and returns the exit
// code the run ends with.
int ReportRunFailure(const ScriptRunner& runner, const StageFailureShown& showStageFailure = {});

}  // namespace velmora
