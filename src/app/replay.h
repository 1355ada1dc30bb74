#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace velmora {

class Canvas;

// Exit codes of a replay beyond 0 and the stage file's 1.
constexpr int kExitScriptError = 2;
constexpr int kExitExpectFailed = 3;

// What a caller may watch of a replay as it goes; all of it optional.
struct ReplayObserver {
  // Once the first paint is composed, before the first command.
  std::function<void()> started;
  // After every paint the script makes, its frame in the canvas; false ends
  // the replay with exit code 1.
  std::function<bool(Canvas&)> painted;
  // Counted as the commands run: timer events, and paints after the first.
  int64_t ticks = 0;
  int64_t paints = 0;
};

// Runs the script at `scriptPath` headless, as a window would: the script is
// checked whole, the game built (an unreadable stage file ends the process
// with its message and code 1), then `openCanvas` loads the sheets and
// gives the canvas to draw on, the first paint comes, and the commands run.
// Returns the exit code.
int RunReplay(const std::string& scriptPath, const std::function<Canvas&()>& openCanvas,
              ReplayObserver* observer = nullptr);

}  // namespace velmora
