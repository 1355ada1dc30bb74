#include "app/shell/sound_bank.h"

#include "app/shell/wav_file.h"

namespace velmora {

const char* const kCueSoundNames[kCueCount] = {
    "start",       "ready",     "swing",       "throw",     "shot_hit",
    "bomb_drop",   "bomb_burst", "scarab_hurt", "scarab_defeated", "hero_hurt",
    "life_lost",   "game_over", "stage_clear", "dry_click"};
const char* const kMusicSoundNames[kMusicCount] = {nullptr, "title_theme", "play_loop"};

std::string SoundPath(const std::string& dataFolder, const char* name) {
  const std::string file = std::string("sound/") + name + ".wav";
  return dataFolder.empty() ? file : dataFolder + "/" + file;
}

std::vector<std::string> SoundBank::Load(const std::string& dataFolder) {
  std::vector<std::string> problems;
  auto load = [&](const char* name, std::vector<int16_t>& samples, SoundClip& clip) {
    samples.clear();
    clip = SoundClip();
    if (name == nullptr) return;
    const std::string path = SoundPath(dataFolder, name);
    std::string error;
    if (!ReadWavFile(path, samples, error)) {
      samples.clear();
      problems.push_back(path + ": " + error);
      return;
    }
    clip.samples = samples.data();
    clip.count = static_cast<int32_t>(samples.size());
  };
  for (int i = 0; i < kCueCount; ++i) load(kCueSoundNames[i], samples_[i], effects_[i]);
  for (int i = 0; i < kMusicCount; ++i) load(kMusicSoundNames[i], samples_[kCueCount + i], music_[i]);
  return problems;
}

}  // namespace velmora
