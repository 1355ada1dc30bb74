#pragma once
// The game's sounds as the mixer plays them: one WAV file for each effect
// and each music track, in the sound/ folder beside the stage. A file that
// cannot be read is reported once, when the bank is loaded, and that sound
// stays silent; the game never fails for a sound.
#include <cstdint>
#include <string>
#include <vector>

#include "app/shell/mixer.h"
#include "app/shell/sound_cues.h"

namespace velmora {

// The file of each effect, by Cue, and of each music track, by Music (no
// file for kNone), without the folder and the ".wav".
extern const char* const kCueSoundNames[kCueCount];
extern const char* const kMusicSoundNames[kMusicCount];

class SoundBank {
 public:
  // Reads every sound from `dataFolder` (empty: the working directory).
  // Returns one line for each file that could not be read ("sound/NAME.wav:
  // reason; that sound stays silent"), or one for the sound folder when
  // there is none ("sound: reason; every sound stays silent"); those sounds
  // are empty.
  std::vector<std::string> Load(const std::string& dataFolder);

  const SoundClip (&effects() const)[kCueCount] { return effects_; }
  const SoundClip (&music() const)[kMusicCount] { return music_; }

 private:
  std::vector<int16_t> samples_[kCueCount + kMusicCount];
  SoundClip effects_[kCueCount];
  SoundClip music_[kMusicCount];
};

// The path of a sound's file in a data folder.
std::string SoundPath(const std::string& dataFolder, const char* name);

}  // namespace velmora
