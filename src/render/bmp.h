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

// How large a picture a read takes, checked before anything is allocated.
// The defaults are the reader's own bounds: an RLE stream of a few bytes
// may claim kMaxBmpSide squared (1 GiB of pixels), so the area is bounded
// too, keeping a hostile file under 256 MiB.
struct BmpLimits {
  int32_t maxSide = kMaxBmpSide;
  int64_t maxPixels = int64_t{1} << 26;
  size_t maxFileBytes = size_t{512} << 20;  // a picture within the above needs far less
};

// Decodes a BMP held in memory into `out` (0x00RRGGBB, top row first).
// On failure returns false, leaves `out` empty and sets `error` to a short
// English reason without a file name ("32-bit bit-field masks overlap").
bool DecodeBmp(const uint8_t* data, size_t size, Surface& out, std::string& error,
               const BmpLimits& limits = BmpLimits{});

// Reads and decodes a file. On failure `error` names the file first:
// "op.bmp: 32-bit bit-field masks overlap", "op.bmp: No such file or directory".
bool ReadBmpFile(const std::string& path, Surface& out, std::string& error,
                 const BmpLimits& limits = BmpLimits{});

// An uncompressed 24-bit bottom-up BMP with a 40-byte info header.
std::vector<uint8_t> EncodeBmp24(const Surface& image);
bool WriteBmp24File(const std::string& path, const Surface& image, std::string& error);

// The same, but with 8 bits per pixel and a palette (its colours in
// ascending order) when the picture has at most 256 colours: a third of the
// bytes to read, and as quick to decode. Any BMP reader, Windows' own too,
// gives back exactly the same pixels.
std::vector<uint8_t> EncodeBmp(const Surface& image);
bool WriteBmpFile(const std::string& path, const Surface& image, std::string& error);

}  // namespace velmora
