// What a replay pays for a state line, written into a buffered stream as
// it is, and with a flush after each line so that a replay that is killed
// loses none of them. The output is /dev/null: the cost measured is the
// program's, not a disk's.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "game/game.h"
#include "base/null_platform.h"
#include "game/state_line.h"
#include "testing/test_support.h"

namespace velmora {
namespace {

void WriteStateLines(benchmark::State& state, bool flushEachLine) {
  NullPlatform platform;
  GAME game(platform, testing::OpenStageFile());
  std::FILE* out = std::fopen("/dev/null", "wb");
  if (out == nullptr) {
    state.SkipWithError("cannot open /dev/null");
    return;
  }
  for (auto _ : state) {
    const std::string line = StateLine(game);
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    if (flushEachLine) std::fflush(out);
  }
  std::fclose(out);
}

void BM_StateLineBuffered(benchmark::State& state) { WriteStateLines(state, false); }
void BM_StateLineFlushedEach(benchmark::State& state) { WriteStateLines(state, true); }
BENCHMARK(BM_StateLineBuffered);
BENCHMARK(BM_StateLineFlushedEach);

}  // namespace
}  // namespace velmora
