/*
 * Hands out pixel memory by size: small requests go to plain operator new, large ones to aligned
 * blocks of whole kLargePixelBlock units, offered to the advice hook before use.
 */
#include "render/pixel_store.h"

namespace velmora {
namespace {

LargeBlockAdvice largeBlockAdvice = nullptr;

std::size_t RoundedUp(std::size_t bytes) {
  // Rounds up to a multiple: 3 MiB becomes 4 MiB, while 2 MiB stays.
  return (bytes + kLargePixelBlock - 1) / kLargePixelBlock * kLargePixelBlock;
}

}  // namespace

void SetLargeBlockAdvice(LargeBlockAdvice advice) { largeBlockAdvice = advice; }

void* AllocatePixelBytes(std::size_t bytes) {
  if (bytes < kLargePixelBlockFrom) return ::operator new(bytes);
  // Keeps the sum in RoundedUp from wrapping to a tiny block.
  if (bytes > static_cast<std::size_t>(-1) - kLargePixelBlock) throw std::bad_alloc();
  const std::size_t rounded = RoundedUp(bytes);
  void* block = ::operator new(rounded, std::align_val_t{kLargePixelBlock});
  if (largeBlockAdvice != nullptr) largeBlockAdvice(block, rounded);
  return block;
}

bool PixelBytesCanBeAllocated(std::size_t bytes) noexcept {
  if (bytes < kLargePixelBlockFrom) return true;
  if (bytes > static_cast<std::size_t>(-1) - kLargePixelBlock) return false;
  const std::size_t rounded = RoundedUp(bytes);
  void* block = ::operator new(rounded, std::align_val_t{kLargePixelBlock}, std::nothrow);
  if (block == nullptr) return false;
  ::operator delete(block, std::align_val_t{kLargePixelBlock});
  return true;
}

void FreePixelBytes(void* block, std::size_t bytes) noexcept {
  // `bytes` must be the size first requested, unrounded, because it selects the delete that
  // matches the new.
  if (bytes < kLargePixelBlockFrom) {
    ::operator delete(block);
  } else {
    ::operator delete(block, std::align_val_t{kLargePixelBlock});
  }
}

}  // namespace velmora
