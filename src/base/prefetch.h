#pragma once
// Asks for the cache lines of memory about to be used, to read them or to
// write them, so that they come in together rather than one at a time. On
// x86 through asm: GCC takes a loop whose only work is `__builtin_prefetch`
// for one that does nothing and drops it whole. Elsewhere the compiler's own
// hint, where such a loop may go.
#include <cstddef>
#include <cstdint>

namespace velmora {
namespace prefetch_detail {

// PREFETCHW takes the line for writing, away from a cache that shares it;
// a processor without it does nothing for it.
template <bool kWrite>
inline void Line(uintptr_t line) {
  const char* at = reinterpret_cast<const char*>(line);
#if defined(__x86_64__) || defined(__i386__)
  if constexpr (kWrite) {
    asm volatile("prefetchw %0" : : "m"(*at));
  } else {
    asm volatile("prefetcht0 %0" : : "m"(*at));
  }
#else
  __builtin_prefetch(at, kWrite ? 1 : 0);
#endif
}

template <bool kWrite>
inline void Lines(const void* at, size_t bytes) {
  const uintptr_t end = reinterpret_cast<uintptr_t>(at) + bytes;
  for (uintptr_t line = reinterpret_cast<uintptr_t>(at) & ~uintptr_t{63}; line < end; line += 64) Line<kWrite>(line);
}

}  // namespace prefetch_detail

// Every cache line of the `bytes` from `at`.
inline void PrefetchToRead(const void* at, size_t bytes) { prefetch_detail::Lines<false>(at, bytes); }
inline void PrefetchToWrite(const void* at, size_t bytes) { prefetch_detail::Lines<true>(at, bytes); }

}  // namespace velmora
