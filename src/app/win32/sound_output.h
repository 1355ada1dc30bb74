#pragma once
// The Win32 window's sound: the sounds loaded, the one mixer, and waveOut
// (winmm.dll, part of every Windows) playing a few short buffers that a
// thread of its own refills from the mixer as each one is done. A machine
// without an audio device plays silently after one line on standard error.
#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "app/shell/game_sound.h"
#include "app/shell/loaded_sound.h"
#include "app/shell/sound_format.h"

namespace velmora {

// Four buffers of half a tick each: at most two ticks of sound wait in the
// device, so a tick's cue is heard within about 34 ms, and one buffer more
// than the device plays keeps it fed while the thread wakes.
constexpr int kWaveBuffers = 4;
constexpr int kWaveBufferSamples = kSamplesPerTick / 2;
static_assert(kWaveBuffers * kWaveBufferSamples <= 2 * kSamplesPerTick, "at most two ticks queued");

class SoundOutput {
 public:
  // Reads the sounds from `dataFolder` (each file that cannot be read is
  // said once) and starts the device.
  SoundOutput(const std::string& dataFolder, const SoundSettings& settings);
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;
  // The device and the thread stop before the mixer they read goes.
  ~SoundOutput();

  GameSound& sound() { return loaded_.sound(); }

 private:
  bool Open(std::string& error);
  void Close();
  static DWORD WINAPI RefillThread(LPVOID self);
  // Every buffer the device is done with, filled anew and queued again.
  void Refill();

  LoadedSound loaded_;
  HWAVEOUT device_ = nullptr;
  // Set by waveOut at each WOM_DONE (CALLBACK_EVENT: no code of ours runs
  // inside waveOut), and by the destructor to wake the thread to end.
  HANDLE done_ = nullptr;
  HANDLE thread_ = nullptr;
  std::atomic<bool> stopping_{false};
  WAVEHDR headers_[kWaveBuffers] = {};
  int next_ = 0;  // the buffer queued longest ago, the next to be done
  int16_t samples_[kWaveBuffers][kWaveBufferSamples] = {};
};

}  // namespace velmora
