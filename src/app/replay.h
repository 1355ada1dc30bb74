#pragma once
#include <functional>
#include <string>

namespace velmora {

class Canvas;

// Exit codes of a replay beyond 0 and the stage file's 1.
constexpr int kExitScriptError = 2;
constexpr int kExitExpectFailed = 3;

// Runs the script at `scriptPath` headless, as a window would: the script is
// checked whole, the game built (an unreadable stage file ends the process
// with its message and code 1), then `openCanvas` loads the sheets and
// gives the canvas to draw on, the first paint comes, and the commands run.
// Returns the exit code.
int RunReplay(const std::string& scriptPath, const std::function<Canvas&()>& openCanvas);

}  // namespace velmora
