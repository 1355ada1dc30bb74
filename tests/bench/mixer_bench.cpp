// The mixer's cost for one second of sound (24 000 samples, in the blocks the
// window's device asks for), beside a plain copy of the same
// samples: quiet (the music alone), busy (the music and eight voices), and
// muted (everything playing on, unheard).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/shell/mixer.h"
#include "app/shell/sound_bank.h"
#include "app/shell/sound_format.h"

namespace velmora {
namespace {

constexpr int kBlock = kDeviceSamples;
constexpr int kBlocksASecond = kSoundRate / kBlock;  // 46 blocks, 23 552 samples

const SoundBank& Bank(benchmark::State& state) {
  static SoundBank bank;
  static const bool loaded = bank.Load(VELMORA_BINARY_DIR).empty();
  if (!loaded) state.SkipWithError("the sounds are not built");
  return bank;
}

// Eight effects that last (the jingles, the burst, the theme-long ones),
// started again whenever they end, so every voice always sounds.
void KeepEveryVoiceBusy(Mixer& mixer) {
  const Cue cues[] = {Cue::kGameOver, Cue::kStageClear, Cue::kBombBurst, Cue::kLifeLost,
                      Cue::kStart,    Cue::kReady,      Cue::kScarabHurt, Cue::kScarabDefeated};
  for (Cue cue : cues) mixer.Play(cue);
}

void MixASecond(benchmark::State& state, bool busy, bool muted) {
  const SoundBank& bank = Bank(state);
  Mixer mixer(bank.effects(), bank.music());
  mixer.SetMusic(Music::kPlay);
  mixer.SetMuted(muted);
  int16_t out[kBlock];
  int block = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBlocksASecond; ++i) {
      // The shortest of the eight lasts half a second: started again each
      // 0.2 s, all eight sound throughout.
      if (busy && block++ % 18 == 0) KeepEveryVoiceBusy(mixer);
      mixer.Render(out, kBlock);
      benchmark::DoNotOptimize(out);
    }
  }
  state.SetItemsProcessed(state.iterations() * kBlocksASecond * kBlock);
}

void BM_MixASecondMusicAlone(benchmark::State& state) { MixASecond(state, false, false); }
BENCHMARK(BM_MixASecondMusicAlone)->Unit(benchmark::kMicrosecond);

void BM_MixASecondEveryVoice(benchmark::State& state) { MixASecond(state, true, false); }
BENCHMARK(BM_MixASecondEveryVoice)->Unit(benchmark::kMicrosecond);

void BM_MixASecondMuted(benchmark::State& state) { MixASecond(state, true, true); }
BENCHMARK(BM_MixASecondMuted)->Unit(benchmark::kMicrosecond);

// The floor: the same second's samples copied block by block from the music.
void BM_CopyASecondFloor(benchmark::State& state) {
  const SoundBank& bank = Bank(state);
  const SoundClip music = bank.music()[static_cast<int>(Music::kPlay)];
  int16_t out[kBlock];
  for (auto _ : state) {
    for (int i = 0; i < kBlocksASecond; ++i) {
      std::memcpy(out, music.samples + i * kBlock, sizeof out);
      benchmark::DoNotOptimize(out);
    }
  }
  state.SetItemsProcessed(state.iterations() * kBlocksASecond * kBlock);
}
BENCHMARK(BM_CopyASecondFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora
