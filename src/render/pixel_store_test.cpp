#include "render/pixel_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/surface.h"

namespace velmora {
namespace {

struct Advised {
  std::uintptr_t start = 0;
  std::size_t bytes = 0;
  int calls = 0;
};
Advised advised;

void Record(void* start, std::size_t bytes) {
  advised.start = reinterpret_cast<std::uintptr_t>(start);
  advised.bytes = bytes;
  ++advised.calls;
}

// The advice covers whole huge pages that hold the pixels, from a huge-page
// boundary; small pictures are left to the ordinary allocator.
TEST(PixelStore, LargeBlocksAreAdvisedAsWholeAlignedHugePages) {
  SetLargeBlockAdvice(&Record);
  struct Case {
    int32_t width, height;
    bool large;
  };
  const std::vector<Case> cases = {
      {500, 500, false},    // just under half a huge page
      {640, 480, true},     // the back buffer, 1.2 MB
      {1024, 512, true},    // exactly one huge page
      {1920, 1440, true},   // the screen sheet, 5.3 huge pages
  };
  for (const Case& c : cases) {
    advised = Advised{};
    Surface image = Surface::Unfilled(c.width, c.height);
    const std::size_t bytes = image.pixels.size() * sizeof(Pixel);
    ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height));
    if (!c.large) {
      EXPECT_EQ(advised.calls, 0) << c.width << " x " << c.height;
      continue;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(image.pixels.data());
    EXPECT_EQ(advised.calls, 1) << c.width << " x " << c.height;
    EXPECT_EQ(advised.start, start);
    EXPECT_EQ(start % kLargePixelBlock, 0u);
    EXPECT_EQ(advised.bytes % kLargePixelBlock, 0u);
    EXPECT_GE(advised.bytes, bytes);
    EXPECT_LT(advised.bytes - bytes, kLargePixelBlock);
    // Every pixel can be written and read back, to the last.
    image.pixels.front() = kWhite;
    image.pixels.back() = kWhite;
    EXPECT_EQ(image.At(c.width - 1, c.height - 1), kWhite);
  }
  SetLargeBlockAdvice(nullptr);
}

// A filled picture is filled, at every size.
TEST(PixelStore, FilledSurfacesHoldTheirFill) {
  for (const int32_t side : {3, 1200}) {
    const Surface image(side, side, kWhite);
    for (const Pixel p : image.pixels) ASSERT_EQ(p, kWhite);
  }
}

}  // namespace
}  // namespace velmora
