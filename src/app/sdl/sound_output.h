#pragma once
// The Linux window's sound: the sounds loaded, the one mixer, and SDL's
// audio device pulling from it on SDL's audio thread. Opened with the
// window; a machine without an audio device plays silently after one line
// on standard error.
#include <SDL.h>

#include <string>

#include "app/shell/game_sound.h"
#include "app/shell/loaded_sound.h"

namespace velmora {

class SoundOutput {
 public:
  // Reads the sounds from `dataFolder` (each file that cannot be read is
  // said once) and starts the device, after SDL's video is up.
  SoundOutput(const std::string& dataFolder, const SoundSettings& settings);
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;
  // The device stops before the mixer it reads goes.
  ~SoundOutput();

  GameSound& sound() { return loaded_.sound(); }

 private:
  static void Pull(void* self, Uint8* stream, int bytes);

  LoadedSound loaded_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace velmora
