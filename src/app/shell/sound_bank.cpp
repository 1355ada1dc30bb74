/*
 * Reads the WAV files into sample vectors the bank owns and points a clip at each, gathering
 * failures as lines of text instead of stopping. A clip only borrows its samples, so it holds good
 * until the next load or the end of the bank.
 */
#include "app/shell/sound_bank.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/shell/wav_file.h"

namespace velmora {

namespace fs = std::filesystem;

// Indexed by the value of Cue, so the order must match. A name left off the end would be null,
// which the loader skips without a report.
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
  // No folder at all is one thing to say, not one for each of its files.
  const std::string folder = dataFolder.empty() ? "sound" : dataFolder + "/sound";
  std::error_code failed;
  // Given an error code, this does not throw for a path it cannot look up.
  const fs::file_status status = fs::status(fs::u8path(folder), failed);
  if (!fs::is_directory(status)) {
    for (SoundClip& clip : effects_) clip = SoundClip();
    for (SoundClip& clip : music_) clip = SoundClip();
    for (std::vector<int16_t>& samples : samples_) samples.clear();
    const std::string why = fs::exists(status) ? "not a folder" : std::strerror(ENOENT);
    problems.push_back(folder + ": " + why + "; every sound stays silent");
    return problems;
  }
  auto load = [&](const char* name, std::vector<int16_t>& samples, SoundClip& clip) {
    samples.clear();
    // Emptied before anything can fail, so a reload never leaves a clip pointing at replaced
    // samples.
    clip = SoundClip();
    if (name == nullptr) return;
    const std::string path = SoundPath(dataFolder, name);
    std::string error;
    if (!ReadWavFile(path, samples, error)) {
      samples.clear();
      problems.push_back(path + ": " + error + "; that sound stays silent");
      return;
    }
    // Taken only after the read is done, because a vector that grows may move its samples.
    clip.samples = samples.data();
    clip.count = static_cast<int32_t>(samples.size());
  };
  for (int i = 0; i < kCueCount; ++i) load(kCueSoundNames[i], samples_[i], effects_[i]);
  // Music shares the vectors after the effects: with 14 cues, title_theme, track 1, uses vector
  // 15.
  for (int i = 0; i < kMusicCount; ++i) load(kMusicSoundNames[i], samples_[kCueCount + i], music_[i]);
  return problems;
}

}  // namespace velmora
