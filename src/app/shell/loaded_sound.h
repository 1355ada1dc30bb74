#pragma once
// The game's sound as every shell plays it: the sounds read from the data
// folder (each file that cannot be read said once on standard error, and
// silent from then on), the one mixer over them, and the game's sound
// feeding it. A shell only pulls the mixer's samples into its device.
#include <string>

#include "app/shell/game_sound.h"
#include "app/shell/mixer.h"
#include "app/shell/sound_bank.h"

namespace velmora {

class LoadedSound {
 public:
  LoadedSound(const std::string& dataFolder, const SoundSettings& settings);
  LoadedSound(const LoadedSound&) = delete;
  LoadedSound& operator=(const LoadedSound&) = delete;

  Mixer& mixer() { return mixer_; }
  GameSound& sound() { return sound_; }

 private:
  SoundBank bank_;
  Mixer mixer_;
  GameSound sound_;
};

}  // namespace velmora
