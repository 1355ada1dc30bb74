// Any input must either decode to a well-formed picture within the limits
// or be refused with a reason and an empty picture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "render/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmora::Surface image;
  std::string error;
  if (velmora::DecodeBmp(data, size, image, error)) {
    if (image.width <= 0 || image.height <= 0 ||
        static_cast<int64_t>(image.width) * image.height > velmora::BmpLimits{}.maxExpandedPixels ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
      std::abort();
    }
    for (velmora::Pixel p : image.pixels) {
      if ((p & 0xFF000000u) != 0) std::abort();
    }
  } else if (error.empty() || !image.empty() || !image.pixels.empty()) {
    std::abort();
  }
  return 0;
}
