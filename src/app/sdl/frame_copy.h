#pragma once
// Copies the 0x00RRGGBB back buffer into a window's pixel memory in whatever
// packed format the window has, scaled by whole pixels into the top-left
// corner. Free of SDL headers so that the unit tests can check it; the shell
// fills in the layout from the window surface's format.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "render/row_spans.h"
#include "render/surface.h"

namespace velmora {

struct PixelLayout {
  int32_t bytesPerPixel = 4;  // 2, 3 or 4
  uint32_t redShift = 16, greenShift = 8, blueShift = 0;
  uint32_t redLoss = 0, greenLoss = 0, blueLoss = 0;  // low bits dropped from each 8-bit channel
  uint32_t opaqueBits = 0;  // the alpha mask, set in every pixel

  bool IsFrameFormat() const {
    return bytesPerPixel == 4 && redShift == 16 && greenShift == 8 && blueShift == 0 &&
           redLoss == 0 && greenLoss == 0 && blueLoss == 0 && opaqueBits == 0;
  }
  uint32_t Encode(Pixel p) const {
    return ((RedOf(p) >> redLoss) << redShift) | ((GreenOf(p) >> greenLoss) << greenShift) |
           ((BlueOf(p) >> blueLoss) << blueShift) | opaqueBits;
  }
};

// A window's pixels: rows `pitch` bytes apart, each pixel a native-endian
// integer of `layout.bytesPerPixel` bytes, as SDL lays out packed formats.
struct PixelTarget {
  uint8_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t pitch = 0;
  PixelLayout layout;
};

namespace frame_copy_detail {

inline void Store(uint8_t* at, int32_t bytes, uint32_t value) {
  if (bytes == 4) {
    std::memcpy(at, &value, 4);
  } else if (bytes == 2) {
    const uint16_t half = static_cast<uint16_t>(value);
    std::memcpy(at, &half, 2);
  } else {
    // Three bytes: the low three of the value in memory order.
    const uint16_t probe = 1;
    uint8_t first = 0;
    std::memcpy(&first, &probe, 1);
    const bool little = first == 1;
    at[0] = static_cast<uint8_t>(little ? value : value >> 16);
    at[1] = static_cast<uint8_t>(value >> 8);
    at[2] = static_cast<uint8_t>(little ? value >> 16 : value);
  }
}

inline void FillSpan(PixelTarget& target, int32_t y, int32_t x0, int32_t x1, uint32_t value) {
  uint8_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
  const int32_t bytes = target.layout.bytesPerPixel;
  for (int32_t x = x0; x < x1; ++x) Store(row + static_cast<std::ptrdiff_t>(x) * bytes, bytes, value);
}

}  // namespace frame_copy_detail

// Consecutive frame rows [first, end); empty when first == end.
struct RowSpan {
  int32_t first = 0;
  int32_t end = 0;
  bool empty() const { return first >= end; }
};

// Draws `frame` magnified `scale` times into the target, its top-left corner
// at (0, 0), clipped to the target, and returns the span of frame rows from
// the first to the last whose pixels in the target it had to change. With
// `all` every row is written, as for memory whose contents are unknown.
//
// Rows that the target already shows are only read: most frames of the
// opening, the title and the ready screen are all but the same as the one
// before, reading the window's memory costs less than writing it, and the
// window system then gets only the changed span. It gets that span as one
// rectangle so that no screenshot can catch half of a frame. `scratch` holds
// one converted row between calls. `rowsWritten`, when given, flags the frame
// rows that were drawn since the target last showed the frame; the others are
// passed over without being read.
inline RowSpan CopyFrame(const Surface& frame, int32_t scale, bool all, PixelTarget& target,
                         std::vector<uint8_t>& scratch, const RowSpans* rowsWritten = nullptr) {
  RowSpan changed;
  const int32_t bytes = target.layout.bytesPerPixel;
  const int32_t width = std::min(frame.width * scale, target.width);
  const int32_t rows = std::min(frame.height, (target.height + scale - 1) / scale);
  if (width <= 0 || rows <= 0) return changed;
  const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(bytes);
  const bool plain = target.layout.IsFrameFormat() && scale == 1;
  if (!plain) scratch.resize(rowBytes);
  for (int32_t y = 0; y < rows; ++y) {
    if (!all && rowsWritten != nullptr && rowsWritten->Row(y).none()) continue;
    const Pixel* source = frame.Row(y);
    const uint8_t* wanted = reinterpret_cast<const uint8_t*>(source);
    if (!plain) {
      for (int32_t x = 0; x < width; ++x) {
        frame_copy_detail::Store(scratch.data() + static_cast<std::ptrdiff_t>(x) * bytes, bytes,
                                 target.layout.Encode(source[x / scale]));
      }
      wanted = scratch.data();
    }
    // Every row of a scaled block is written together, so the block's first
    // row stands for all of it.
    const int32_t top = y * scale;
    const int32_t bottom = std::min(top + scale, target.height);
    uint8_t* first = target.pixels + static_cast<std::ptrdiff_t>(top) * target.pitch;
    if (!all && std::memcmp(first, wanted, rowBytes) == 0) continue;
    for (int32_t row = top; row < bottom; ++row) {
      std::memcpy(target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch, wanted, rowBytes);
    }
    if (changed.empty()) changed.first = y;
    changed.end = y + 1;
  }
  return changed;
}

// Paints everything of the target outside the scaled frame with `color`.
inline void FillOutsideFrame(const Surface& frame, int32_t scale, Pixel color, PixelTarget& target) {
  const uint32_t value = target.layout.Encode(color);
  const int32_t frameWidth = std::min(frame.width * scale, target.width);
  const int32_t frameHeight = std::min(frame.height * scale, target.height);
  for (int32_t y = 0; y < target.height; ++y) {
    const int32_t from = y < frameHeight ? frameWidth : 0;
    frame_copy_detail::FillSpan(target, y, from, target.width, value);
  }
}

}  // namespace velmora
