/*
 * Runs a script flat out and reports its ticks and paints per second of wall time, with the
 * processor time used. RunTimedemo loads the script, opens the canvas and shows the first paint,
 * then reads both clocks and steps the runner until it ends or fails. A failed script or a refused
 * frame returns early, without the rate line.
 */
#include "app/timedemo.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#ifdef _WIN32
#include <windows.h>
#endif

#include "app/replay.h"
#include "app/script_runner.h"

namespace velmora {
namespace {

// Processor time this process has used, in seconds. On Windows the C
// library's clock() counts wall time, so ask the system there.
double CpuSeconds() {
#ifdef _WIN32
  FILETIME created, ended, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user)) return 0.0;
  auto seconds = [](const FILETIME& t) {
    // The time comes as two 32-bit halves: high 1 and low 0 make 4294967296 units, about 429.5 s.
    const uint64_t ticks = (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    return static_cast<double>(ticks) / 1e7;  // 100 ns units
  };
  return seconds(kernel) + seconds(user);
#else
  return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
#endif
}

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
                const std::function<Canvas&()>& openCanvas,
                const std::function<bool(Canvas&)>& present) {
  ScriptRunner runner;
  if (!LoadScriptAndStart(runner, scriptPath, dataFolder)) return runner.exitCode();
  // Opened only once the script has loaded, so a script that fails to load opens no canvas.
  Canvas& canvas = openCanvas();
  runner.FirstPaint(canvas);
  if (present && !present(canvas)) return 1;

  const double cpuStart = CpuSeconds();
  const auto wallStart = std::chrono::steady_clock::now();
  for (;;) {
    const ScriptRunner::Event event = runner.Step();
    if (event == ScriptRunner::Event::kEnd) break;
    if (event == ScriptRunner::Event::kFailed) {
      ReportScriptFailure(runner.failure());
      return runner.exitCode();
    }
    // A timer event composed no frame, so there is nothing new to show.
    if (event != ScriptRunner::Event::kTimer && present && !present(canvas)) return 1;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const double cpu = CpuSeconds() - cpuStart;
  // Cleared so that an older error is not reported as the reason; if the failed write sets none,
  // EIO stands in.
  errno = 0;
  // printf may only fill the buffer, so a full disk can show up first at the flush.
  if (std::printf("%s\n", TimedemoLine(runner.ticksRun(), runner.paintsRun(), wall, cpu).c_str()) < 0 ||
      std::fflush(stdout) != 0) {
    ReportScriptFailure(std::string("cannot write the rates to standard output: ") +
                        std::strerror(errno != 0 ? errno : EIO));
    return kExitOutputFailed;
  }
  return 0;
}

}  // namespace velmora
