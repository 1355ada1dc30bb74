#pragma once
// Reading and writing BMP files. The reader trusts nothing in the file: every
// size, offset, palette count and RLE run is checked, and pictures larger than
// kMaxBmpSide on a side are refused before anything is allocated.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "render/surface.h"

namespace velmora {

constexpr int32_t kMaxBmpSide = 16384;

// Decodes a BMP held in memory into `out` (0x00RRGGBB, top row first).
// On failure returns false, leaves `out` empty and sets `error` to a short
// English reason without a file name ("32-bit bit-field masks overlap").
bool DecodeBmp(const uint8_t* data, size_t size, Surface& out, std::string& error);

// Reads and decodes a file. On failure `error` names the file first:
// "op.bmp: 32-bit bit-field masks overlap", "op.bmp: No such file or directory".
bool ReadBmpFile(const std::string& path, Surface& out, std::string& error);

// An uncompressed 24-bit bottom-up BMP with a 40-byte info header.
std::vector<uint8_t> EncodeBmp24(const Surface& image);
bool WriteBmp24File(const std::string& path, const Surface& image, std::string& error);

}  // namespace velmora
