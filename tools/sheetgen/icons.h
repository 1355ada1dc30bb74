#pragma once
// The program's icon, drawn from the hero's standing frame: the sprite
// alone at the small sizes, on a stone badge from 48 pixels up. Every size
// scales the 16-pixel sprite by a whole number, so no pixel is blurred.
#include <cstdint>
#include <vector>

#include "art.h"

namespace sheetgen {

// The sizes the desktop asks for, smallest first.
constexpr int32_t kIconSizes[] = {16, 32, 48, 64, 128, 256};

// The icon of `size` pixels a side; kClear where it is transparent.
Surface DrawIcon(const ArtSet& art, int32_t size);

// A Windows .ico holding every image: 32-bit bitmaps with their masks, the
// 256-pixel one as a PNG, as Windows expects at that size.
std::vector<uint8_t> EncodeIco(const std::vector<Surface>& images);

}  // namespace sheetgen
