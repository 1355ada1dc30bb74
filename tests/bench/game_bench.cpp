// One play tick, one play frame's composition, and beside them the floor:
// a plain memcpy of the same rectangles, row by row.
#include <benchmark/benchmark.h>

#include <cstring>

#include "game/game.h"
#include "render/software_canvas.h"
#include "testing/play_scene.h"
#include "testing/test_support.h"

namespace velmora {
namespace {

using testing::PlayScene;

void BM_PlayTick(benchmark::State& state) {
  PlayScene scene;
  for (auto _ : state) {
    scene.KeepPlaying();
    scene.game.OnTimer();
    benchmark::DoNotOptimize(scene.game.enemies[19].x);
  }
}
BENCHMARK(BM_PlayTick);

void BM_PlayFrame(benchmark::State& state) {
  PlayScene scene;
  scene.KeepPlaying();
  for (auto _ : state) {
    scene.game.OnPaint(scene.canvas);
    benchmark::DoNotOptimize(scene.canvas.backBuffer().pixels.data());
  }
  state.SetBytesProcessed(state.iterations() * 640 * 480 * 4);
}
BENCHMARK(BM_PlayFrame);

// A tick and its paint, as a headless replay runs them.
void BM_PlayTickAndFrame(benchmark::State& state) {
  PlayScene scene;
  for (auto _ : state) {
    scene.KeepPlaying();
    scene.Tick();
    benchmark::DoNotOptimize(scene.canvas.backBuffer().pixels.data());
  }
}
BENCHMARK(BM_PlayTickAndFrame);

void BM_PlayFrameMemcpyFloor(benchmark::State& state) {
  PlayScene scene;
  scene.KeepPlaying();
  testing::DrawLog log;
  scene.game.OnPaint(log);
  Surface& back = scene.canvas.EditBackBuffer();
  // Every transfer of the frame: opaque copies once, masked draws twice.
  struct Copy {
    int32_t destX, destY, width, height, srcX, srcY;
    Sheet sheet;
  };
  std::vector<Copy> copies;
  size_t bytes = 0;
  for (const testing::DrawCall& call : log.calls) {
    if (call.kind == testing::DrawCall::Kind::kSelect) continue;
    const auto& a = call.args;
    // Clip as the canvas would, so both sides move the same pixels.
    const int32_t x0 = std::max(0, -a[0]), y0 = std::max(0, -a[1]);
    const int32_t w = std::min(a[2], 640 - a[0]) - x0, h = std::min(a[3], 480 - a[1]) - y0;
    if (w <= 0 || h <= 0) continue;
    copies.push_back({a[0] + x0, a[1] + y0, w, h, a[4] + x0, a[5] + y0, call.sheet});
    if (call.kind == testing::DrawCall::Kind::kMasked) {
      copies.push_back({a[0] + x0, a[1] + y0, w, h, a[6] + x0, a[7] + y0, call.sheet});
    }
  }
  for (const Copy& c : copies) bytes += static_cast<size_t>(c.width * c.height) * 4;
  for (auto _ : state) {
    for (const Copy& c : copies) {
      const Surface& sheet = scene.canvas.sheet(c.sheet);
      for (int32_t row = 0; row < c.height; ++row) {
        std::memcpy(back.Row(c.destY + row) + c.destX, sheet.Row(c.srcY + row) + c.srcX,
                    static_cast<size_t>(c.width) * sizeof(Pixel));
      }
    }
    benchmark::DoNotOptimize(back.pixels.data());
  }
  state.counters["bytes_per_frame"] = static_cast<double>(bytes);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_PlayFrameMemcpyFloor);

}  // namespace
}  // namespace velmora
