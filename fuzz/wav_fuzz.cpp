// Any input must either decode to the samples of a sound within the limit
// or be refused with a reason and no samples; what decodes plays through
// the mixer, as every effect at once and as music, without a sample at
// full scale.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/shell/mixer.h"
#include "app/shell/wav_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<int16_t> samples;
  std::string error;
  if (!velmora::DecodeWav(data, size, samples, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (samples.size() > velmora::kMaxSoundSamples) std::abort();
  const velmora::SoundClip clip{samples.data(), static_cast<int32_t>(samples.size())};
  velmora::SoundClip effects[velmora::kCueCount];
  velmora::SoundClip music[velmora::kMusicCount];
  for (auto& effect : effects) effect = clip;
  for (auto& track : music) track = clip;
  velmora::Mixer mixer(effects, music);
  for (int i = 0; i < velmora::kCueCount; ++i) mixer.Play(static_cast<velmora::Cue>(i));
  mixer.SetMusic(velmora::Music::kPlay);
  int16_t out[512];
  for (int block = 0; block < 8; ++block) {
    mixer.Render(out, 512);
    for (int16_t v : out) {
      if (v == 32767 || v == -32768) std::abort();
    }
  }
  return 0;
}
