#pragma once
// Storage for pixels. Two things make a large sheet cheap to set up: fresh
// pixels are left as they come when every one of them is about to be written
// (a picture read from a file), instead of being zeroed first and so touched
// twice; and a large block starts on a huge-page boundary, whole huge pages
// long, so that a shell can ask the system to back it with huge pages (one
// page fault per 2 MiB instead of one per 4 KiB). What that asking takes is
// the shell's business; the core only offers the hook.
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace velmora {

// Blocks of at least half a huge page (the back buffer, 1.2 MB, is one) are
// aligned to a huge page and rounded up to whole huge pages: zeroing one
// huge page costs the system less than faulting in 300 small ones.
constexpr std::size_t kLargePixelBlock = std::size_t{1} << 21;
constexpr std::size_t kLargePixelBlockFrom = kLargePixelBlock / 2;

// Called once for each large block before anything touches it. Set once at
// start-up, before any picture is made; null leaves the blocks as they are.
using LargeBlockAdvice = void (*)(void* start, std::size_t bytes);
void SetLargeBlockAdvice(LargeBlockAdvice advice);

void* AllocatePixelBytes(std::size_t bytes);
// Whether a block of `bytes` can be had now: tried without throwing and
// given back at once, so that a picture too large for this machine is
// refused with a reason where an allocation that fails would end the
// program (or, in the browser, abort it).
bool PixelBytesCanBeAllocated(std::size_t bytes) noexcept;
void FreePixelBytes(void* block, std::size_t bytes) noexcept;

template <class T>
struct PixelAllocator {
  using value_type = T;
  PixelAllocator() = default;
  template <class U>
  PixelAllocator(const PixelAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocatePixelBytes(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { FreePixelBytes(p, n * sizeof(T)); }

  // A value made without arguments is left uninitialised; every other
  // construction is the usual one.
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  template <class U>
  bool operator==(const PixelAllocator<U>&) const noexcept { return true; }
  template <class U>
  bool operator!=(const PixelAllocator<U>&) const noexcept { return false; }
};

}  // namespace velmora
