#pragma once
// Reading and writing BMP files. The reader trusts nothing in the file: every
// size, offset, palette count and RLE run is checked before anything is
// allocated. An uncompressed picture is read at any size whose pixel rows are
// all in the file (its memory is then bounded by the file), so long as the
// platform can allocate it; only a compressed one, which a few bytes may
// make claim any size, is capped on what it expands to.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "render/surface.h"

namespace velmora {

struct BmpLimits {
  // The most pixels an RLE picture may expand to: 67,108,864 (256 MiB),
  // twenty-four times the largest sheet the game ships.
  int64_t maxExpandedPixels = int64_t{1} << 26;
  // The most bytes an RLE file is read to: four bytes a pixel is the most
  // an honest stream spends (a run of one and an end of line for a picture
  // one pixel wide), plus room for the headers and the palette.
  int64_t MaxCompressedFileBytes() const { return 4 * maxExpandedPixels + (int64_t{1} << 16); }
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

// The width and height a picture is read at.
struct PictureSize {
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const PictureSize& other) const { return width == other.width && height == other.height; }
};

// Tells whether ReadBmpFile would read the file, and why not, without
// decoding its pixels where the headers and the file's size tell alone (an
// uncompressed picture); an RLE picture is decoded to know. A file that
// reads gives the size ReadBmpFile would read it at.
bool CheckBmpFile(const std::string& path, PictureSize& size, std::string& error,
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
