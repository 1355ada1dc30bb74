// Real play, as --timedemo of the shipped demo plays it: the recorded
// session (the hero walking, fighting and clearing the stage, the scarabs
// chasing him) played over and over through a script runner, each event of
// the game (a tick with its paint, mostly) on the real sheets, one to an
// iteration. The standing play of present_bench.cpp changes few frames;
// this one changes most.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/shell/data_folder.h"
#include "app/shell/script_runner.h"
#include "render/software_canvas.h"

namespace velmora {
namespace {

void BM_RecordedPlay(benchmark::State& state) {
  SoftwareCanvas canvas;
  if (!LoadSheets(canvas, VELMORA_BINARY_DIR).empty()) state.SkipWithError("the sheets are not built");
  const std::string demo = std::string(VELMORA_SOURCE_DIR) + "/data/demos/stage-clear.txt";
  std::unique_ptr<ScriptRunner> runner;
  auto begin = [&]() {
    runner.reset(new ScriptRunner);
    std::string error;
    if (!runner->Load(demo, error)) {
      state.SkipWithError(error.c_str());
      return false;
    }
    if (!runner->StartGame(StagePath(VELMORA_BINARY_DIR)) || !runner->FirstPaint(canvas)) {
      state.SkipWithError("the stage is not built");
      return false;
    }
    return true;
  };
  if (!begin()) return;
  int64_t ticks = 0;
  for (auto _ : state) {
    ScriptRunner::Event event = runner->Step();
    if (event == ScriptRunner::Event::kEnd) {
      state.PauseTiming();
      ticks += runner->ticksRun();
      if (!begin()) return;
      state.ResumeTiming();
      event = runner->Step();
    }
    if (event == ScriptRunner::Event::kFailed) {
      state.SkipWithError(runner->failure().c_str());
      return;
    }
    benchmark::DoNotOptimize(canvas.backBuffer().pixels.data());
  }
  ticks += runner->ticksRun();
  state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RecordedPlay);

}  // namespace
}  // namespace velmora
