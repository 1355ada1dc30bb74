// Showing play frames in a window's memory at scales 1 to 4: the frame
// presenter against a plain memcpy of the spans the canvas wrote, each
// after the same tick and paint, and the tick and paint alone beside them;
// warm as the loop leaves the caches, and cold as the real window finds
// them after its sleep between frames.
// The play is the one scripts/measure_window.sh measures in the real window
// (into play, the hero standing, the scarabs moving, the real stage and
// sheets), so that each frame changes as many pixels as there: some 2,000
// frame pixels, 4,000 window pixels at scale 1.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/data_folder.h"
#include "app/shell/frame_copy.h"
#include "app/shell/script_runner.h"
#include "render/software_canvas.h"

namespace velmora {
namespace {

enum class Show { kNothing, kPresenter, kMemcpyFloor };

// Standing play, started over every kLength ticks (outside the timing) so
// that the hero never falls and the scene stays the same.
class StandingPlay {
 public:
  static constexpr int64_t kLength = 1200;  // 20 s of play, as the window measure runs

  explicit StandingPlay(benchmark::State& state) : state_(state) {
    if (!LoadSheets(canvas_, VELMORA_BINARY_DIR).empty()) state.SkipWithError("the sheets are not built");
    script_ = std::string(VELMORA_BINARY_DIR) + "/standing_play_bench.txt";
    std::FILE* file = std::fopen(script_.c_str(), "w");
    if (file == nullptr) {
      state.SkipWithError("cannot write the play script");
      return;
    }
    // The clock moves on each second as a window's does: the scarabs'
    // turns follow it.
    std::fprintf(file, "clock 1700000000\ntick 75\ndown SPACE\nup SPACE\n");
    for (int64_t second = 1; second <= (150 + kLength) / 59 + 1; ++second) {
      std::fprintf(file, "clock %lld\ntick 59\n", static_cast<long long>(1700000000 + second));
    }
    std::fclose(file);
    Begin();
  }
  SoftwareCanvas& canvas() { return canvas_; }

  // One tick of play and its paint.
  void Tick() {
    if (played_ == kLength) {
      state_.PauseTiming();
      Begin();
      state_.ResumeTiming();
    }
    runner_->Step();
    ++played_;
  }

 private:
  void Begin() {
    runner_.reset(new ScriptRunner);
    std::string error;
    if (!runner_->Load(script_, error)) {
      state_.SkipWithError(error.c_str());
      return;
    }
    if (!runner_->StartGame(StagePath(VELMORA_BINARY_DIR)) || !runner_->FirstPaint(canvas_)) {
      state_.SkipWithError(runner_->failure().c_str());
      return;
    }
    // Past the opening, the title and the ready screen.
    while (runner_->ticksRun() < 150) runner_->Step();
    played_ = 0;
  }

  benchmark::State& state_;
  SoftwareCanvas canvas_;
  std::unique_ptr<ScriptRunner> runner_;
  std::string script_;
  int64_t played_ = 0;
};

// The real window sleeps 17 ms between frames while other programs run, and
// finds its frame, its window memory and its own state mostly out of the
// caches. Writing over a buffer twice the size of the last level cache
// (32 MiB on the machine measured) puts them out of it again.
class CacheEvictor {
 public:
  void Evict() {
    for (size_t i = 0; i < buffer_.size(); i += 64) ++buffer_[i];
    benchmark::DoNotOptimize(buffer_.data());
  }

 private:
  std::vector<uint8_t> buffer_ = std::vector<uint8_t>(size_t{64} << 20);
};

template <Show kShow, bool kCold>
void PlayPresent(benchmark::State& state) {
  const auto scale = static_cast<int32_t>(state.range(0));
  StandingPlay play(state);
  SoftwareCanvas& canvas = play.canvas();
  // An X11 window's surface: 32-bit XRGB rows.
  PixelTarget target;
  target.width = kScreenWidth * scale;
  target.height = kScreenHeight * scale;
  target.pitch = target.width * 4;
  std::vector<uint8_t> window(static_cast<size_t>(target.pitch) * static_cast<size_t>(target.height));
  const std::vector<uint8_t> scaled(window.size(), 0x5A);  // the floor's source
  target.pixels = window.data();
  FramePresenter presenter;
  presenter.Show(canvas.backBuffer(), canvas.written(), scale, target);
  canvas.ForgetWritten();

  CacheEvictor evictor;
  int64_t sent = 0;
  for (auto _ : state) {
    if (kCold) {
      state.PauseTiming();
      evictor.Evict();
      state.ResumeTiming();
    }
    play.Tick();
    const Surface& frame = canvas.backBuffer();
    const RowSpans& written = canvas.written();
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
    canvas.ForgetWritten();
    benchmark::DoNotOptimize(window.data());
  }
  state.counters["window_px_per_frame"] =
      benchmark::Counter(static_cast<double>(sent) / static_cast<double>(state.iterations()));
  if (kShow == Show::kPresenter) {
    state.counters["frame_px_changed_per_frame"] = benchmark::Counter(
        static_cast<double>(presenter.pixelsChanged()) / static_cast<double>(state.iterations()));
  }
}
template <Show kShow>
void BM_PlayPresent(benchmark::State& state) {
  PlayPresent<kShow, false>(state);
}
BENCHMARK(BM_PlayPresent<Show::kNothing>)->Arg(1);
BENCHMARK(BM_PlayPresent<Show::kPresenter>)->DenseRange(1, 4);
BENCHMARK(BM_PlayPresent<Show::kMemcpyFloor>)->DenseRange(1, 4);

// Each frame on cold caches. The eviction, outside the timing, takes some
// milliseconds, so the frames are counted rather than the time filled; the
// pausing itself costs alike in every variant, and the tick and frame
// alone are there to be taken away.
template <Show kShow>
void BM_PlayPresentCold(benchmark::State& state) {
  PlayPresent<kShow, true>(state);
}
BENCHMARK(BM_PlayPresentCold<Show::kNothing>)->Arg(1)->Iterations(2000);
BENCHMARK(BM_PlayPresentCold<Show::kPresenter>)->DenseRange(1, 4)->Iterations(2000);

}  // namespace
}  // namespace velmora
