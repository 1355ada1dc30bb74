#include "app/win32/sound_output.h"

#include <cstdio>

namespace velmora {
namespace {

std::string WaveOutError(MMRESULT result) {
  wchar_t text[MAXERRORLENGTH] = {};
  std::string said;
  if (waveOutGetErrorTextW(result, text, MAXERRORLENGTH) == MMSYSERR_NOERROR && text[0] != 0) {
    char utf8[MAXERRORLENGTH * 3] = {};
    if (WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr) > 0) said = utf8;
  }
  if (said.empty()) said = "waveOut error " + std::to_string(result);
  return said;
}

}  // namespace

SoundOutput::SoundOutput(const std::string& dataFolder, const SoundSettings& settings)
    : loaded_(dataFolder, settings) {
  std::string error;
  if (!Open(error)) {
    std::fprintf(stderr, "velmora: no sound: %s\n", error.c_str());
    Close();
  }
}

SoundOutput::~SoundOutput() { Close(); }

bool SoundOutput::Open(std::string& error) {
  done_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (done_ == nullptr) {
    error = "cannot make an event (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = kSoundRate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = kSoundRate * 2;
  const MMRESULT opened = waveOutOpen(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done_), 0,
                                      CALLBACK_EVENT);
  if (opened != MMSYSERR_NOERROR) {
    device_ = nullptr;
    error = WaveOutError(opened);
    return false;
  }
  for (int i = 0; i < kWaveBuffers; ++i) {
    WAVEHDR& header = headers_[i];
    header.lpData = reinterpret_cast<LPSTR>(samples_[i]);
    header.dwBufferLength = sizeof samples_[i];
    const MMRESULT prepared = waveOutPrepareHeader(device_, &header, sizeof header);
    if (prepared != MMSYSERR_NOERROR) {
      error = WaveOutError(prepared);
      return false;
    }
    // Prepared and not yet queued: the first refill queues it like a done one.
    header.dwFlags |= WHDR_DONE;
  }
  thread_ = CreateThread(nullptr, 0, &SoundOutput::RefillThread, this, 0, nullptr);
  if (thread_ == nullptr) {
    error = "cannot start the sound thread (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  SetThreadPriority(thread_, THREAD_PRIORITY_TIME_CRITICAL);
  SetEvent(done_);
  return true;
}

void SoundOutput::Close() {
  if (thread_ != nullptr) {
    stopping_.store(true);
    SetEvent(done_);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
  }
  if (device_ != nullptr) {
    // Hands every queued buffer back, so that each can be unprepared.
    waveOutReset(device_);
    for (WAVEHDR& header : headers_) {
      if ((header.dwFlags & WHDR_PREPARED) != 0) waveOutUnprepareHeader(device_, &header, sizeof header);
    }
    waveOutClose(device_);
    device_ = nullptr;
  }
  if (done_ != nullptr) {
    CloseHandle(done_);
    done_ = nullptr;
  }
}

DWORD WINAPI SoundOutput::RefillThread(LPVOID self) {
  auto& output = *static_cast<SoundOutput*>(self);
  for (;;) {
    WaitForSingleObject(output.done_, INFINITE);
    if (output.stopping_.load()) return 0;
    output.Refill();
  }
}

void SoundOutput::Refill() {
  // The device hands the buffers back in the order they were queued; the
  // event may stand for several. They are refilled from the oldest on, at
  // most once round in one wake (a buffer done meanwhile has set the event
  // again), so the sound keeps its order.
  for (int i = 0; i < kWaveBuffers; ++i) {
    WAVEHDR& header = headers_[next_];
    if ((header.dwFlags & WHDR_DONE) == 0) return;
    loaded_.mixer().Render(samples_[next_], kWaveBufferSamples);
    // Queuing clears the done flag; a device that refuses takes no more.
    if (waveOutWrite(device_, &header, sizeof header) != MMSYSERR_NOERROR) {
      header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
      return;
    }
    next_ = (next_ + 1) % kWaveBuffers;
  }
}

}  // namespace velmora
