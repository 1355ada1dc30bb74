#pragma once
#include <functional>
#include <string>

#include "app/shell/script_runner.h"

namespace velmora {

class Canvas;

// Runs the script at `scriptPath` headless, as a window would: the script is
// checked whole, the game built from the stage file in `dataFolder` (empty:
// the working directory; an unreadable stage file ends the process with its
// message and code 1), then `openCanvas` loads the sheets and gives the
// canvas to draw on, the first paint comes, and the commands run. Given
// `checkSheets`, a script with no frame command is drawn on no canvas:
// `checkSheets` says what loading the sheets would have said of them.
// Returns the exit code.
int RunReplay(const std::string& scriptPath, const std::string& dataFolder,
              const std::function<Canvas&()>& openCanvas,
              const std::function<void()>& checkSheets = std::function<void()>());

// The start that every mode that plays a script shares: the script read and
// checked whole (a failure is reported; false, exit with runner.exitCode()),
// then the game built from the stage file in `dataFolder` (an unreadable
// stage file ends the process, code 1). A `scriptName` stands for the path
// in the messages (see ScriptRunner::Load).
bool LoadScriptAndStart(ScriptRunner& runner, const std::string& scriptPath, const std::string& dataFolder,
                        const std::string& scriptName = std::string());
// Its first half: the script read and checked whole, a failure reported.
bool LoadScript(ScriptRunner& runner, const std::string& scriptPath, const std::string& scriptName = std::string());

// What every mode that plays a script prints when it cannot: "velmora: "
// and the message, on standard error, after what standard output holds.
void ReportScriptFailure(const std::string& message);

}  // namespace velmora
