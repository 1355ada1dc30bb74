#pragma once
#include <cstdint>

namespace velmora {

// The first draw after seeding with `seconds` (taken modulo 2^32): a linear
// congruential step, the high bits kept, so the same second gives the same
// number on every machine and in every replay.
inline int32_t FirstDrawAfterSeeding(int64_t seconds) {
  const uint32_t seed = static_cast<uint32_t>(static_cast<uint64_t>(seconds));
  const uint32_t state = seed * 214013u + 2531011u;
  return static_cast<int32_t>((state >> 16) & 0x7FFFu);
}

}  // namespace velmora
