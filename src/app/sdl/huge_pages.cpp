#include "app/sdl/huge_pages.h"

#include <sys/mman.h>

#include <cstddef>

#include "render/pixel_store.h"

namespace velmora {
namespace {

void AdviseHugePages(void* start, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  // Only advice: a refusal leaves ordinary pages, which work the same.
  (void)madvise(start, bytes, MADV_HUGEPAGE);
#else
  (void)start;
  (void)bytes;
#endif
}

}  // namespace

void UseHugePagesForLargePixelBlocks() { SetLargeBlockAdvice(&AdviseHugePages); }

}  // namespace velmora
