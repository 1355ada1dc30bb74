// Start-up as the Linux program has it: the sheets read and decoded into
// fresh memory that it asks to be backed by huge pages. bmp_bench.cpp has the
// same without the advice, and the memcpy floor.
#include <benchmark/benchmark.h>

#include "app/sdl/huge_pages.h"
#include "render/pixel_store.h"
#include "render/software_canvas.h"

namespace velmora {
namespace {

void BM_LoadSheetsFromFilesOnHugePages(benchmark::State& state) {
  UseHugePagesForLargePixelBlocks();
  for (auto _ : state) {
    SoftwareCanvas canvas;
    if (!LoadSheets(canvas, VELMORA_BINARY_DIR).empty()) state.SkipWithError("the sheets are not built");
    benchmark::DoNotOptimize(canvas.sheet(Sheet::kScreen).pixels.data());
  }
  SetLargeBlockAdvice(nullptr);
}
BENCHMARK(BM_LoadSheetsFromFilesOnHugePages)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
