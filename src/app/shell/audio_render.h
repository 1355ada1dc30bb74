#pragma once
// The offline render behind `--replay SCRIPT --audio OUT.wav`: the sound
// track of the whole session, sample-exact. Time runs in ticks: the first
// paint sounds from sample 0, and the cues of the Nth timer event (a `tick`
// or a `timer`) from sample N × 408; after the last event one more tick of
// sound is written, so the cues of the last tick are heard. The same script
// gives the same bytes from every program.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "app/shell/game_sound.h"
#include "app/shell/loaded_sound.h"
#include "app/shell/replay.h"

namespace velmora {

class Canvas;
class GAME;

// `--replay SCRIPT --audio OUT.wav`: the replay as RunReplay runs it (the
// same state lines, frames and messages) with its sound track written to
// `audioPath`; `openCanvas` and `checkSheets` as RunReplay takes them. A
// track that cannot be written is said on standard error and ends with
// kExitOutputFailed; a script that fails, a stage file gone in a restart or
// the first play frame too, keeps the track up to its failure, a whole WAV
// file.
// Returns the exit code.
int RunReplayWithAudio(const std::string& scriptPath, const std::string& dataFolder, const std::string& audioPath,
                       const SoundSettings& settings, const CanvasOpener& openCanvas,
                       const std::function<void()>& checkSheets = std::function<void()>());

class AudioRender {
 public:
  AudioRender(const std::string& dataFolder, const SoundSettings& settings);
  AudioRender(const AudioRender&) = delete;
  AudioRender& operator=(const AudioRender&) = delete;
  ~AudioRender();

  // Opens OUT.wav for a script of `ticks` timer events, then reads the
  // sounds (a track that cannot be written is said before any line about
  // them); false with the reason (the path named) in `error`.
  bool Open(const std::string& path, int64_t ticks, std::string& error);
  // The game after its first paint, a paint or a tick.
  void Heard(const GAME& game) { loaded_->sound().Heard(game); }
  // A timer event comes: the tick of sound before it is written.
  void Tick();
  // After the last event: the closing tick, then the sizes in the header.
  bool Close(std::string& error);

 private:
  std::string dataFolder_;
  SoundSettings settings_;
  std::optional<LoadedSound> loaded_;  // once the track is open
  std::FILE* file_ = nullptr;
  std::string path_;
  int64_t samples_ = 0;
  bool failed_ = false;
};

}  // namespace velmora
