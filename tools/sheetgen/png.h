#pragma once
// A small PNG encoder for the desktop icons: 8-bit RGBA, one IDAT, deflate
// with the fixed Huffman codes. Icons are upscaled pixel art, so the only
// repeats worth finding are the pixel to the left and the row above; those
// two distances alone shrink them to a few per cent of their raw size.
#include <cstdint>
#include <vector>

#include "art.h"

namespace sheetgen {

// kClear pixels become fully transparent, every other pixel opaque.
std::vector<uint8_t> EncodePng(const Surface& image);

// The zlib stream (RFC 1950) of `data`, compressed as described above.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data, size_t rowBytes);

}  // namespace sheetgen
