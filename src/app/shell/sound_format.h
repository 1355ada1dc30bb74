#pragma once
// The one sound format of the game: 16-bit mono PCM at 24 000 samples a
// second, so that a tick of 17 ms is a whole number of samples and every
// shell, and the offline render, counts time in the same samples.
#include <cstdint>

namespace velmora {

constexpr int32_t kSoundRate = 24000;
constexpr int32_t kSamplesPerTick = kSoundRate * 17 / 1000;  // 408
static_assert(kSamplesPerTick * 1000 == kSoundRate * 17, "a tick must be a whole number of samples");

// The buffer a window's audio device is asked for: 21.3 ms. The device's
// thread wakes once a buffer, 47 times a second; with the buffer SDL has
// ready besides, the sound of a tick reaches the speaker within three ticks.
// Half this wakes the thread twice as often, which costs the window more
// than the rest of its sound (docs/performance.md).
constexpr int32_t kDeviceSamples = 512;

}  // namespace velmora
