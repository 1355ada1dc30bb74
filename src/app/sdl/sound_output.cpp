#include "app/sdl/sound_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "app/shell/sound_format.h"

namespace velmora {
namespace {

// While SDL looks for a device, the sound libraries below it (ALSA above
// all) print their own complaints on standard error, a dozen lines on a
// machine without a sound card. The program says in one line what failed;
// theirs are held back meanwhile.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

// Starts SDL's audio and opens its device at the game's format; 0, with
// SDL's reason in `error`, when there is none.
SDL_AudioDeviceID OpenDevice(SDL_AudioSpec& want, std::string& error) {
  QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return 0;
  }
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to what the device takes, so the mixer
  // always makes the game's own format.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  return device;
}

}  // namespace

SoundOutput::SoundOutput(const std::string& dataFolder, const SoundSettings& settings)
    : loaded_(dataFolder, settings) {
  SDL_AudioSpec want{};
  want.freq = kSoundRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = static_cast<Uint16>(kDeviceSamples);
  want.callback = &SoundOutput::Pull;
  want.userdata = this;
  std::string error;
  device_ = OpenDevice(want, error);
  if (device_ == 0) {
    std::fprintf(stderr, "velmora: no sound: %s\n", error.c_str());
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SoundOutput::~SoundOutput() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::Pull(void* self, Uint8* stream, int bytes) {
  static_cast<SoundOutput*>(self)->loaded_.mixer().Render(reinterpret_cast<int16_t*>(stream), bytes / 2);
}

}  // namespace velmora
