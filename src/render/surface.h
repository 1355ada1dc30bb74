#pragma once
// A rectangle of 32-bit pixels, the one pixel format shared by the back buffer
// and every sheet: 0x00RRGGBB. Black is 0 and white is 0x00FFFFFF, so the
// AND and OR raster operations work on whole pixel values.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/pixel_store.h"

namespace velmora {

using Pixel = uint32_t;

constexpr Pixel kBlack = 0x000000;
constexpr Pixel kWhite = 0xFFFFFF;

constexpr Pixel Rgb(uint32_t r, uint32_t g, uint32_t b) {
  return ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}
constexpr uint32_t RedOf(Pixel p) { return (p >> 16) & 0xFF; }
constexpr uint32_t GreenOf(Pixel p) { return (p >> 8) & 0xFF; }
constexpr uint32_t BlueOf(Pixel p) { return p & 0xFF; }

using PixelVector = std::vector<Pixel, PixelAllocator<Pixel>>;

struct Surface {
  int32_t width = 0;
  int32_t height = 0;
  PixelVector pixels;  // row-major, top row first

  Surface() = default;
  Surface(int32_t w, int32_t h, Pixel fill = kBlack)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}
  // A picture whose every pixel the caller is about to write: its pixels
  // start undefined, so that fresh memory is touched once, not twice.
  static Surface Unfilled(int32_t w, int32_t h) {
    Surface s;
    s.width = w;
    s.height = h;
    s.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    return s;
  }

  bool empty() const { return width <= 0 || height <= 0; }
  Pixel* Row(int32_t y) { return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); }
  const Pixel* Row(int32_t y) const {
    return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
  }
  Pixel& At(int32_t x, int32_t y) { return Row(y)[x]; }
  Pixel At(int32_t x, int32_t y) const { return Row(y)[x]; }
};

}  // namespace velmora
