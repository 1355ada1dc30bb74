// Showing play frames in a window's memory at scales 1 to 4: the frame
// presenter against a plain memcpy of the spans the canvas wrote, each
// after the same tick and paint, and the tick and paint alone beside them.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "app/shell/frame_copy.h"
#include "testing/play_scene.h"

namespace velmora {
namespace {

enum class Show { kNothing, kPresenter, kMemcpyFloor };

template <Show kShow>
void BM_PlayPresent(benchmark::State& state) {
  const auto scale = static_cast<int32_t>(state.range(0));
  testing::PlayScene scene;
  // The real sheets where the build made them: they change more pixels per
  // frame than the flat fixture colours.
  if (!LoadSheets(scene.canvas, VELMORA_BINARY_DIR).empty()) testing::LoadFixtureSheets(scene.canvas);
  // An X11 window's surface: 32-bit XRGB rows.
  PixelTarget target;
  target.width = kScreenWidth * scale;
  target.height = kScreenHeight * scale;
  target.pitch = target.width * 4;
  std::vector<uint8_t> window(static_cast<size_t>(target.pitch) * static_cast<size_t>(target.height));
  const std::vector<uint8_t> scaled(window.size(), 0x5A);  // the floor's source
  target.pixels = window.data();
  FramePresenter presenter;
  scene.KeepPlaying();
  scene.Tick();
  presenter.Show(scene.canvas.backBuffer(), scene.canvas.written(), scale, target);
  scene.canvas.ForgetWritten();

  int64_t sent = 0;
  for (auto _ : state) {
    scene.KeepPlaying();
    scene.Tick();
    const Surface& frame = scene.canvas.backBuffer();
    const RowSpans& written = scene.canvas.written();
    if (kShow == Show::kPresenter) {
      for (const WindowRect& r : presenter.Show(frame, written, scale, target)) sent += int64_t{r.w} * r.h;
    } else if (kShow == Show::kMemcpyFloor) {
      for (int32_t y = written.Top(); y < written.Bottom(); ++y) {
        written.Row(y).ForEachRun([&](int32_t x0, int32_t x1) {
          const size_t offset = static_cast<size_t>(x0) * static_cast<size_t>(scale) * 4;
          const size_t bytes = static_cast<size_t>(x1 - x0) * static_cast<size_t>(scale) * 4;
          for (int32_t k = 0; k < scale; ++k) {
            const size_t row = static_cast<size_t>(y * scale + k) * static_cast<size_t>(target.pitch);
            std::memcpy(window.data() + row + offset, scaled.data() + row + offset, bytes);
          }
          sent += int64_t{x1 - x0} * scale * scale;
        });
      }
    }
    scene.canvas.ForgetWritten();
    benchmark::DoNotOptimize(window.data());
  }
  state.counters["window_px_per_frame"] =
      benchmark::Counter(static_cast<double>(sent) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlayPresent<Show::kNothing>)->Arg(1);
BENCHMARK(BM_PlayPresent<Show::kPresenter>)->DenseRange(1, 4);
BENCHMARK(BM_PlayPresent<Show::kMemcpyFloor>)->DenseRange(1, 4);

}  // namespace
}  // namespace velmora
