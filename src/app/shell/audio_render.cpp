/*
 * Runs a script and writes its sound to a WAV file, one tick's block of 16-bit samples at a time.
 * RunReplayWithAudio drives a ScriptRunner beside an AudioRender: Open writes a header without its
 * sizes, each timer event calls Tick and then Heard, and Close adds a last tick and fills in the
 * sizes. A failed write is remembered in failed_, which stops further writes and is reported by
 * Close. Heard, Tick and Close need an Open that returned true, since it makes the mixer and the
 * file they use.
 */
#include "app/shell/audio_render.h"

#include <cerrno>
#include <cstring>

#include "app/shell/replay.h"
#include "app/shell/script_runner.h"
#include "app/shell/sound_format.h"
#include "app/shell/wav_file.h"
#include "base/open_file.h"
#include "render/unseen_canvas.h"

namespace velmora {
namespace {

constexpr size_t kHeaderBytes = 44;
// A WAV file counts its bytes in 32 bits.
constexpr int64_t kMostSamples = (INT64_C(0xFFFFFFFF) - kHeaderBytes) / 2;

// Lowest byte first on every machine, as WAV wants it: 852 (0x354) becomes 54 03 00 00.
void Put32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

AudioRender::AudioRender(const std::string& dataFolder, const SoundSettings& settings)
    : dataFolder_(dataFolder), settings_(settings) {}

AudioRender::~AudioRender() {
  if (file_ != nullptr) std::fclose(file_);
}

bool AudioRender::Open(const std::string& path, int64_t ticks, std::string& error) {
  path_ = path;
  // The 1 is the closing tick that Close adds. Dividing the limit, not multiplying the ticks,
  // keeps a huge script from overflowing the test.
  if ((ticks + 1) > kMostSamples / kSamplesPerTick) {
    error = path + ": the script's sound track is too long for a WAV file";
    return false;
  }
  file_ = OpenFile(path, "wb");
  if (file_ == nullptr) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  // The sizes in the header are known only at the end, and are written
  // there: into a pipe the whole replay would run for a track that fails.
  if (std::fseek(file_, 0, SEEK_SET) != 0) {
    error = path + ": a pipe cannot take the track, whose header is filled in last; write it to a file";
    std::fclose(file_);
    file_ = nullptr;
    return false;
  }
  const std::vector<uint8_t> header = EncodeWav(nullptr, 0);  // the sizes come at the end
  // A short write does not fail Open; it is kept for Close to report.
  failed_ = std::fwrite(header.data(), 1, header.size(), file_) != header.size();
  loaded_.emplace(dataFolder_, settings_);
  return true;
}

void AudioRender::Tick() {
  int16_t block[kSamplesPerTick];
  // Rendered and counted even after a failed write, so the mixer's time keeps step with the
  // script.
  loaded_->mixer().Render(block, kSamplesPerTick);
  uint8_t bytes[2 * kSamplesPerTick];
  for (int i = 0; i < kSamplesPerTick; ++i) {
    // The cast keeps the sign's bits: -2 becomes 0xFFFE and is written FE FF.
    const uint16_t v = static_cast<uint16_t>(block[i]);
    bytes[2 * i] = static_cast<uint8_t>(v);
    bytes[2 * i + 1] = static_cast<uint8_t>(v >> 8);
  }
  if (file_ != nullptr && !failed_) failed_ = std::fwrite(bytes, 1, sizeof bytes, file_) != sizeof bytes;
  samples_ += kSamplesPerTick;
}

bool AudioRender::Close(std::string& error) {
  Tick();
  uint8_t sizes[4];
  // RIFF's size leaves out its own first 8 bytes, so 44 - 8 = 36 header bytes count: one tick of
  // 408 samples gives 36 + 816 = 852.
  Put32(sizes, static_cast<uint32_t>(36 + 2 * samples_));
  failed_ = failed_ || std::fseek(file_, 4, SEEK_SET) != 0 || std::fwrite(sizes, 1, 4, file_) != 4;
  Put32(sizes, static_cast<uint32_t>(2 * samples_));
  failed_ = failed_ || std::fseek(file_, 40, SEEK_SET) != 0 || std::fwrite(sizes, 1, 4, file_) != 4;
  // Closing flushes what is still buffered, so its result counts as a write's.
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (failed_ || !closed) {
    error = path_ + ": cannot be written whole";
    RemoveHalfWritten(path_);
    return false;
  }
  return true;
}

int RunReplayWithAudio(const std::string& scriptPath, const std::string& dataFolder, const std::string& audioPath,
                       const SoundSettings& settings, const CanvasOpener& openCanvas,
                       const std::function<void()>& checkSheets) {
  ScriptRunner runner;
  if (!LoadScriptAndStart(runner, scriptPath, dataFolder)) return runner.exitCode();
  AudioRender track(dataFolder, settings);
  std::string error;
  if (!track.Open(audioPath, runner.totalTicks(), error)) {
    ReportScriptFailure(error);
    return kExitOutputFailed;
  }
  // As RunReplay draws: on no canvas when no frame is written.
  UnseenCanvas unseen;
  int exitCode = 0;
  Canvas* canvas = CanvasToDrawOn(runner, openCanvas, checkSheets, unseen, exitCode);
  if (canvas == nullptr) return exitCode;
  if (!runner.FirstPaint(*canvas)) return ReportRunFailure(runner);
  track.Heard(runner.game());
  for (bool running = true; running;) {
    switch (runner.Step()) {
      case ScriptRunner::Event::kTick:
      case ScriptRunner::Event::kTimer:
        // Sound up to this event goes out before its cues start; the other way round they would
        // sound a tick early.
        track.Tick();
        track.Heard(runner.game());
        break;
      case ScriptRunner::Event::kPaint:
        // A paint takes no time: its cues start with the next block written.
        track.Heard(runner.game());
        break;
      case ScriptRunner::Event::kEnd:
        running = false;
        break;
      case ScriptRunner::Event::kFailed:
        // The stage gone too: the track is closed as far as it got, so
        // that it reads as the sound up to the failure.
        exitCode = ReportRunFailure(runner);
        running = false;
        break;
    }
  }
  if (!track.Close(error)) {
    ReportScriptFailure(error);
    // The script's own failure outranks the track's.
    return exitCode != 0 ? exitCode : kExitOutputFailed;
  }
  return exitCode;
}

}  // namespace velmora
