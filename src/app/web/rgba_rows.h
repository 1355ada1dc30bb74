#pragma once
// The back buffer as the page's canvas wants it: bytes R, G, B, A per
// pixel. Only the pixels drawn since the last copy are converted; the page
// then puts just the band of rows that holds them.
#include <cstdint>
#include <vector>

#include "render/row_spans.h"
#include "render/surface.h"

namespace velmora {

struct RowBand {
  int32_t top = 0;
  int32_t bottom = 0;  // one past the last row; top == bottom: nothing changed
  bool empty() const { return top >= bottom; }
};

// Converts the spans of the 640x480 `frame` in `written` (the whole frame
// when it is null) into `rgba`, 640 x 480 x 4 bytes, and returns the band of
// rows from the first to the last one converted.
RowBand CopyToRgba(const Surface& frame, const RowSpans* written, std::vector<uint8_t>& rgba);

}  // namespace velmora
