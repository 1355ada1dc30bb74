/*
 * Plays a script with no waiting between its steps and prints how many ticks and paints it got
 * through per second. RunTimedemo loads the script, opens the canvas and makes the first paint,
 * then starts the clocks, steps the runner to its end and hands the totals to TimedemoLine. A
 * failure on the way returns early, before the rate line.
 */
#include "app/shell/timedemo.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/shell/cpu_time.h"
#include "app/shell/data_folder.h"
#include "app/shell/replay.h"
#include "app/shell/script_runner.h"

namespace velmora {
namespace {

// Rounds to the nearest whole number: 5 in 2 s is 2.5 and gives 3.
int64_t PerSecond(int64_t count, double seconds) {
  if (seconds <= 0.0) return 0;
  return static_cast<int64_t>(std::llround(static_cast<double>(count) / seconds));
}

}  // namespace

std::string TimedemoLine(int64_t ticks, int64_t paints, double wallSeconds, double cpuSeconds) {
  char text[200];
  std::snprintf(text, sizeof text,
                "timedemo: %lld ticks, %lld paints in %.2f s: %lld ticks/s, %lld paints/s, cpu %.2f s",
                static_cast<long long>(ticks), static_cast<long long>(paints), wallSeconds,
                static_cast<long long>(PerSecond(ticks, wallSeconds)),
                static_cast<long long>(PerSecond(paints, wallSeconds)), cpuSeconds);
  return text;
}

int RunTimedemo(const std::string& scriptPath, const std::string& dataFolder,
                const CanvasOpener& openCanvas, const std::function<bool(Canvas&)>& present,
                const StageFailureShown& showStageFailure) {
  ScriptRunner runner;
  if (!LoadScriptAndStart(runner, scriptPath, dataFolder, std::string(), showStageFailure)) {
    return runner.exitCode();
  }
  int exitCode = 0;
  Canvas* opened = openCanvas(exitCode);
  // The opener says why through exitCode; if it leaves that alone, the run ends with 0.
  if (opened == nullptr) return exitCode;
  Canvas& canvas = *opened;
  if (!runner.FirstPaint(canvas)) return ReportRunFailure(runner, showStageFailure);
  if (present && !present(canvas)) return 1;

  const double cpuStart = CpuSeconds();
  const auto wallStart = std::chrono::steady_clock::now();
  for (;;) {
    const ScriptRunner::Event event = runner.Step();
    if (event == ScriptRunner::Event::kEnd) break;
    if (event == ScriptRunner::Event::kFailed) return ReportRunFailure(runner, showStageFailure);
    if (event != ScriptRunner::Event::kTimer && present && !present(canvas)) return 1;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const double cpu = CpuSeconds() - cpuStart;
  // Cleared so that an older error is not reported as the reason; if the failed write leaves it 0,
  // EIO is named instead.
  errno = 0;
  // The flush is checked too, because printf may only fill the buffer and the write itself can
  // fail later.
  if (std::printf("%s\n", TimedemoLine(runner.ticksRun(), runner.paintsRun(), wall, cpu).c_str()) < 0 ||
      std::fflush(stdout) != 0) {
    ReportScriptFailure(std::string("cannot write the rates to standard output: ") +
                        std::strerror(errno != 0 ? errno : EIO));
    return kExitOutputFailed;
  }
  return 0;
}

void SayTimedRunWindowClosed() {
  std::fflush(stdout);
  std::fprintf(stderr, "velmora: the timed run was stopped: its window was closed\n");
}

}  // namespace velmora
