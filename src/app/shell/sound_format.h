#pragma once
// The one sound format of the game: 16-bit mono PCM at 24 000 samples a
// second, so that a tick of 17 ms is a whole number of samples and every
// shell, and the offline render, counts time in the same samples.
#include <cstdint>

namespace velmora {

constexpr int32_t kSoundRate = 24000;
constexpr int32_t kSamplesPerTick = kSoundRate * 17 / 1000;  // 408
static_assert(kSamplesPerTick * 1000 == kSoundRate * 17, "a tick must be a whole number of samples");

}  // namespace velmora
