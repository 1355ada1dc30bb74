#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "base/open_file.h"
#include "render/bmp.h"

namespace velmora {
namespace {

constexpr size_t kFileHeaderBytes = 14;

enum Compression : uint32_t {
  kRgb = 0,
  kRle8 = 1,
  kRle4 = 2,
  kBitFields = 3,
  kJpeg = 4,
  kPng = 5,
  kAlphaBitFields = 6,
};

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

std::string Num(uint64_t v) { return std::to_string(v); }

std::string Hex(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", v);
  return text;
}

std::string CompressionName(uint32_t compression, bool os2) {
  switch (compression) {
    case kRle8: return "RLE8";
    case kRle4: return "RLE4";
    case kBitFields: return os2 ? "OS/2 Huffman" : "bit fields";
    case kJpeg: return os2 ? "OS/2 RLE24" : "JPEG";
    case kPng: return "PNG";
    case kAlphaBitFields: return "alpha bit fields";
    case 11: return "CMYK";
    case 12: return "CMYK RLE8";
    case 13: return "CMYK RLE4";
    default: return "unknown";
  }
}

struct Channel {
  uint32_t mask = 0;
  uint32_t shift = 0;
  uint64_t max = 0;  // the largest value the channel holds once shifted down

  uint32_t To8Bits(uint32_t value) const {
    const uint64_t v = (value & mask) >> shift;
    if (max == 255) return static_cast<uint32_t>(v);
    return static_cast<uint32_t>((v * 255 + max / 2) / max);
  }
};

bool MakeChannels(const uint32_t masks[3], uint32_t bitsPerPixel, Channel channels[3],
                  std::string& error) {
  static const char* const kNames[3] = {"red", "green", "blue"};
  const std::string what = Num(bitsPerPixel) + "-bit bit-field masks";
  const uint64_t pixelBits = (uint64_t{1} << bitsPerPixel) - 1;
  uint32_t seen = 0;
  for (int c = 0; c < 3; ++c) {
    const uint32_t mask = masks[c];
    if (mask == 0) {
      error = what + ": the " + kNames[c] + " mask is empty";
      return false;
    }
    if (mask > pixelBits) {
      error = what + ": the " + kNames[c] + " mask " + Hex(mask) + " does not fit in the pixel";
      return false;
    }
    uint32_t shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    const uint64_t shifted = mask >> shift;
    if ((shifted & (shifted + 1)) != 0) {
      error = what + ": the " + kNames[c] + " mask " + Hex(mask) + " is not contiguous";
      return false;
    }
    if ((seen & mask) != 0) {
      error = what + " overlap";
      return false;
    }
    seen |= mask;
    channels[c] = Channel{mask, shift, shifted};
  }
  return true;
}

struct Layout {
  int32_t width = 0;
  int32_t height = 0;  // always positive; topDown says which way rows run
  bool topDown = false;
  uint32_t bitsPerPixel = 0;
  uint32_t compression = kRgb;
  Channel channels[3];
  Pixel palette[256] = {};
  size_t pixelOffset = 0;
};

// `fileRow` counts rows in the order they are stored.
Pixel* DestinationRow(Surface& image, const Layout& layout, int32_t fileRow) {
  return image.Row(layout.topDown ? fileRow : layout.height - 1 - fileRow);
}

uint64_t StrideOf(const Layout& layout) {
  return (static_cast<uint64_t>(layout.width) * layout.bitsPerPixel + 31) / 32 * 4;
}

// Some writers leave the padding off the last row; nothing is lost without it.
uint64_t UncompressedBytes(const Layout& layout) {
  const uint64_t rowBytes = (static_cast<uint64_t>(layout.width) * layout.bitsPerPixel + 7) / 8;
  return StrideOf(layout) * static_cast<uint64_t>(layout.height - 1) + rowBytes;
}

bool LittleEndian() {
  const uint32_t probe = 1;
  uint8_t first = 0;
  std::memcpy(&first, &probe, 1);
  return first == 1;
}

// Blue, green and red bytes: on a little-endian machine the four bytes from
// a pixel's first are that pixel in the low three, so all but the last are
// read as one word and masked, in one straight pass.
void Row24(const uint8_t* src, Pixel* dst, int32_t width) {
  int32_t x = 0;
  if (LittleEndian()) {
    for (; x + 1 < width; ++x, src += 3) {
      uint32_t v;
      std::memcpy(&v, src, 4);
      dst[x] = v & 0xFFFFFF;
    }
  }
  for (; x < width; ++x, src += 3) dst[x] = Rgb(src[2], src[1], src[0]);
}

// The usual 32-bit layout: blue, green, red and an unused byte.
bool PlainChannels(const Channel channels[3]) {
  return channels[0].mask == 0xFF0000 && channels[1].mask == 0xFF00 && channels[2].mask == 0xFF;
}
void Row32(const uint8_t* src, Pixel* dst, int32_t width) {
  if (LittleEndian()) {
    std::memcpy(dst, src, static_cast<size_t>(width) * 4);
    for (int32_t x = 0; x < width; ++x) dst[x] &= 0xFFFFFF;
    return;
  }
  for (int32_t x = 0; x < width; ++x, src += 4) dst[x] = Rgb(src[2], src[1], src[0]);
}

// One stored row of an uncompressed picture into `dst`.
void DecodeRow(const uint8_t* src, const Layout& layout, Pixel* dst) {
  const uint32_t bpp = layout.bitsPerPixel;
  switch (bpp) {
    case 8:  // the sheets the game ships: one byte, one look-up
      for (int32_t x = 0; x < layout.width; ++x) dst[x] = layout.palette[src[x]];
      break;
    case 1:
    case 2:
    case 4: {
      const uint32_t perByte = 8 / bpp;
      const uint32_t valueMask = (1u << bpp) - 1;
      for (int32_t x = 0; x < layout.width; ++x) {
        const uint32_t byte = src[static_cast<uint32_t>(x) / perByte];
        const uint32_t shift = 8 - bpp * (static_cast<uint32_t>(x) % perByte + 1);
        dst[x] = layout.palette[(byte >> shift) & valueMask];
      }
      break;
    }
    case 24:
      Row24(src, dst, layout.width);
      break;
    case 32:
      if (PlainChannels(layout.channels)) {
        Row32(src, dst, layout.width);
        break;
      }
      [[fallthrough]];
    default: {  // 16 or 32 bits in bit fields; the header check allows no other depth
      const Channel* ch = layout.channels;
      for (int32_t x = 0; x < layout.width; ++x) {
        uint32_t v;
        if (bpp == 16) {
          v = U16(src);
          src += 2;
        } else {
          v = U32(src);
          src += 4;
        }
        dst[x] = Rgb(ch[0].To8Bits(v), ch[1].To8Bits(v), ch[2].To8Bits(v));
      }
      break;
    }
  }
}

// Stored rows [first, first + count), whose bytes begin at `rows`, one stride
// apart; the caller has checked that they are present. A whole file in
// memory is decoded in one call, a file read in slices one call a slice.
void DecodeRows(const uint8_t* rows, const Layout& layout, int32_t first, int32_t count,
                Surface& image) {
  const size_t stride = static_cast<size_t>(StrideOf(layout));
  for (int32_t r = 0; r < count; ++r) {
    DecodeRow(rows + stride * static_cast<size_t>(r), layout, DestinationRow(image, layout, first + r));
  }
}

std::string PixelsTruncated(uint64_t needed, uint64_t present) {
  return "file is truncated: pixel data needs " + Num(needed) + " bytes, " + Num(present) + " present";
}

// RLE rows run bottom-up from y = 0. A run or delta that would leave the
// picture is an error rather than clipped: the stream is corrupt, and
// guessing what was meant only hides it.
bool DecodeRle(const uint8_t* data, size_t size, const Layout& layout, Surface& image,
               std::string& error) {
  const bool four = layout.compression == kRle4;
  const int32_t width = layout.width;
  const int32_t height = layout.height;
  size_t pos = layout.pixelOffset;
  int32_t x = 0;
  int32_t y = 0;

  auto roomFor = [&](int32_t count) {
    if (y >= height) {
      error = "RLE data goes past the top row";
      return false;
    }
    if (count > width - x) {
      error = "RLE run of " + Num(static_cast<uint32_t>(count)) + " pixels at x=" +
              Num(static_cast<uint32_t>(x)) + " goes past the end of the " +
              Num(static_cast<uint32_t>(width)) + "-pixel row";
      return false;
    }
    return true;
  };
  auto row = [&]() { return image.Row(height - 1 - y); };

  for (;;) {
    if (size - pos < 2) {
      if (y >= height) return true;  // every row is written; only the marker is missing
      error = "RLE data ends before the end-of-bitmap marker";
      return false;
    }
    const uint8_t count = data[pos];
    const uint8_t value = data[pos + 1];
    pos += 2;
    if (count > 0) {
      if (!roomFor(count)) return false;
      Pixel* dst = row() + x;
      if (four) {
        const Pixel colours[2] = {layout.palette[value >> 4], layout.palette[value & 0xF]};
        for (int32_t i = 0; i < count; ++i) dst[i] = colours[i & 1];
      } else {
        for (int32_t i = 0; i < count; ++i) dst[i] = layout.palette[value];
      }
      x += count;
      continue;
    }
    switch (value) {
      case 0:  // end of line
        if (y >= height) {
          error = "RLE end of line goes past the top row";
          return false;
        }
        x = 0;
        ++y;
        break;
      case 1:  // end of bitmap
        return true;
      case 2: {  // delta
        if (size - pos < 2) {
          error = "RLE data ends inside a delta";
          return false;
        }
        const int32_t dx = data[pos];
        const int32_t dy = data[pos + 1];
        pos += 2;
        if (dx > width - x || dy > height - y) {
          error = "RLE delta (" + Num(static_cast<uint32_t>(dx)) + ", " +
                  Num(static_cast<uint32_t>(dy)) + ") moves outside the picture";
          return false;
        }
        x += dx;
        y += dy;
        break;
      }
      default: {  // a literal run of `value` pixels, padded to a 16-bit boundary
        const int32_t n = value;
        const size_t bytes = four ? static_cast<size_t>(n + 1) / 2 : static_cast<size_t>(n);
        if (size - pos < bytes) {
          error = "RLE data ends inside a literal run";
          return false;
        }
        if (!roomFor(n)) return false;
        Pixel* dst = row() + x;
        const uint8_t* src = data + pos;
        for (int32_t i = 0; i < n; ++i) {
          const uint32_t index =
              four ? (src[i / 2] >> ((i & 1) ? 0 : 4)) & 0xFu : static_cast<uint32_t>(src[i]);
          dst[i] = layout.palette[index];
        }
        x += n;
        pos += bytes;
        if ((bytes & 1) != 0 && pos < size) ++pos;
        break;
      }
    }
  }
}

// What the file and info headers say, before anything is checked against it.
struct Header {
  uint32_t declaredSize = 0;
  uint32_t pixelOffset = 0;
  uint32_t headerSize = 0;
  size_t headerEnd = 0;
  bool core = false;     // the 12-byte OS/2 1.x header
  bool os2v2 = false;    // the 16- or 64-byte OS/2 2.x header
  bool windows = false;  // one of the Windows headers
  int64_t width = 0;
  int64_t height = 0;    // made positive; `topDown` keeps the sign
  bool topDown = false;
  uint32_t planes = 0;
  uint32_t bpp = 0;
  uint32_t compression = kRgb;
  uint32_t colorsUsed = 0;
};

// The signature, the file header and the info header of whichever kind.
bool ReadHeader(const uint8_t* data, size_t size, Header& h, std::string& error) {
  if (size < 2 || data[0] != 'B' || data[1] != 'M') {
    error = "not a BMP file (no BM signature)";
    return false;
  }
  if (size < kFileHeaderBytes + 4) {
    error = "file is truncated: headers need at least 18 bytes, " + Num(size) + " present";
    return false;
  }
  h.declaredSize = U32(data + 2);
  h.pixelOffset = U32(data + 10);
  h.headerSize = U32(data + 14);
  const uint32_t headerSize = h.headerSize;
  h.core = headerSize == 12;
  h.os2v2 = headerSize == 16 || headerSize == 64;
  h.windows = headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 ||
              headerSize == 124;
  if (!h.core && !h.os2v2 && !h.windows) {
    error = "unsupported info header size " + Num(headerSize);
    return false;
  }
  h.headerEnd = kFileHeaderBytes + headerSize;
  if (size < h.headerEnd) {
    error = "file is truncated: the " + Num(headerSize) + "-byte info header needs " +
            Num(h.headerEnd) + " bytes, " + Num(size) + " present";
    return false;
  }
  const uint8_t* info = data + kFileHeaderBytes;
  if (h.core) {
    h.width = U16(info + 4);
    h.height = U16(info + 6);
    h.planes = U16(info + 8);
    h.bpp = U16(info + 10);
  } else {
    h.width = I32(info + 4);
    h.height = I32(info + 8);
    h.planes = U16(info + 12);
    h.bpp = U16(info + 14);
    if (headerSize >= 40) {
      h.compression = U32(info + 16);
      h.colorsUsed = U32(info + 32);
    }
  }
  return true;
}

// The picture's planes and size. No size is too large here: what the file
// must hold for it is checked once the encoding is known.
bool CheckDimensions(Header& h, std::string& error) {
  if (h.planes != 1) {
    error = "colour planes must be 1, not " + Num(h.planes);
    return false;
  }
  if (h.width <= 0) {
    error = "width must be positive, not " + std::to_string(h.width);
    return false;
  }
  if (h.height == 0) {
    error = "height must not be zero";
    return false;
  }
  h.topDown = h.height < 0;
  if (h.topDown) h.height = -h.height;
  if (h.height > INT32_MAX) {  // -2147483648 rows top-down has no positive count
    error = "height -" + std::to_string(h.height) + " is out of range";
    return false;
  }
  return true;
}

std::string Dimensions(int64_t width, int64_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

bool IsBitFields(uint32_t compression) {
  return compression == kBitFields || compression == kAlphaBitFields;
}

// The compression and the depth: a pair this reader knows.
bool CheckEncoding(const Header& h, std::string& error) {
  const uint32_t compression = h.compression;
  const uint32_t bpp = h.bpp;
  const bool bitFields = IsBitFields(compression);
  const bool supported = compression == kRgb || compression == kRle8 || compression == kRle4 ||
                         (bitFields && h.windows);
  if (!supported) {
    error = "unsupported compression " + Num(compression) + " (" +
            CompressionName(compression, h.os2v2) + ")";
    return false;
  }
  if (bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
    error = "unsupported bit depth " + Num(bpp);
    return false;
  }
  if ((compression == kRle8 && bpp != 8) || (compression == kRle4 && bpp != 4)) {
    error = CompressionName(compression, false) + " needs " + (compression == kRle8 ? "8" : "4") +
            " bits per pixel, not " + Num(bpp);
    return false;
  }
  if (bitFields && bpp != 16 && bpp != 32) {
    error = "bit-field masks need 16 or 32 bits per pixel, not " + Num(bpp);
    return false;
  }
  if ((compression == kRle8 || compression == kRle4) && h.topDown) {
    error = "RLE pictures cannot be top-down";
    return false;
  }
  return true;
}

// The colour channels of a 16- or 32-bit picture: the default masks, or the
// bit-field masks that sit inside the longer headers or right after a
// 40-byte header. Moves `paletteStart` past masks stored after the header.
bool ReadChannels(const uint8_t* data, size_t size, const Header& h, Layout& layout,
                  size_t& paletteStart, std::string& error) {
  if (h.bpp != 16 && h.bpp != 32) return true;
  uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
  if (h.bpp == 32) {
    masks[0] = 0xFF0000;
    masks[1] = 0x00FF00;
    masks[2] = 0x0000FF;
  }
  if (IsBitFields(h.compression)) {
    const uint8_t* at = data + kFileHeaderBytes + 40;
    if (h.headerSize == 40) {
      const size_t maskBytes = h.compression == kAlphaBitFields ? 16 : 12;
      if (size - h.headerEnd < maskBytes) {
        error = "file is truncated: the bit-field masks need " + Num(h.headerEnd + maskBytes) +
                " bytes, " + Num(size) + " present";
        return false;
      }
      paletteStart += maskBytes;
    }
    for (int c = 0; c < 3; ++c) masks[c] = U32(at + 4 * c);
  }
  return MakeChannels(masks, h.bpp, layout.channels, error);
}

// The pixel data's offset, and the palette that fits between the headers
// and it.
bool ReadPalette(const uint8_t* data, size_t size, const Header& h, size_t paletteStart,
                 Layout& layout, std::string& error) {
  if (h.pixelOffset < paletteStart) {
    error = "pixel data offset " + Num(h.pixelOffset) + " lies inside the headers (" +
            Num(paletteStart) + " bytes)";
    return false;
  }
  if (h.pixelOffset > size) {
    error = "pixel data offset " + Num(h.pixelOffset) + " is past the end of the file (" +
            Num(size) + " bytes)";
    return false;
  }
  layout.pixelOffset = h.pixelOffset;

  const size_t entryBytes = h.core ? 3 : 4;
  const size_t room = (h.pixelOffset - paletteStart) / entryBytes;
  if (h.colorsUsed > room) {
    error = "a palette of " + Num(h.colorsUsed) + " colours does not fit before the pixel data (" +
            Num(room) + " do)";
    return false;
  }
  if (h.bpp > 8) return true;
  // Entries past what the depth can address are never used. Without a
  // count (old headers, or 0) the palette fills the gap up to the pixels.
  const size_t addressable = size_t{1} << h.bpp;
  size_t count = h.colorsUsed != 0 ? h.colorsUsed : room;
  if (count > addressable) count = addressable;
  if (count == 0) {
    error = "a " + Num(h.bpp) + "-bit picture needs a palette, and there is none";
    return false;
  }
  // Indices past the palette's end stay black (the array starts zeroed):
  // a stray index shows as a black pixel instead of losing the picture.
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* entry = data + paletteStart + i * entryBytes;
    layout.palette[i] = Rgb(entry[2], entry[1], entry[0]);
  }
  return true;
}

// Reads and checks the headers and the palette of a file of `size` bytes
// whose first bytes are at `data`: all of them, or at least those before
// the pixel data. Every size and offset is checked against `size`.
bool ParseLayout(const uint8_t* data, size_t size, Layout& layout, std::string& error,
                 const BmpLimits& limits) {
  Header h;
  if (!ReadHeader(data, size, h, error) || !CheckDimensions(h, error) || !CheckEncoding(h, error)) {
    return false;
  }
  const bool rle = h.compression == kRle8 || h.compression == kRle4;
  if (rle && h.width * h.height > limits.maxExpandedPixels) {
    error = "an RLE picture of " + Dimensions(h.width, h.height) + " pixels is refused: compressed pictures are expanded to at most " +
            Num(static_cast<uint64_t>(limits.maxExpandedPixels)) + " pixels";
    return false;
  }
  // A size smaller than the file is common (trailing bytes, writers that
  // store the header size); larger means bytes are missing.
  if (h.declaredSize > size) {
    error = "file is truncated: the header gives " + Num(h.declaredSize) + " bytes, " +
            Num(size) + " present";
    return false;
  }

  layout = Layout{};
  layout.width = static_cast<int32_t>(h.width);
  layout.height = static_cast<int32_t>(h.height);
  layout.topDown = h.topDown;
  layout.bitsPerPixel = h.bpp;
  layout.compression = h.compression;
  size_t paletteStart = h.headerEnd;
  if (!ReadChannels(data, size, h, layout, paletteStart, error) ||
      !ReadPalette(data, size, h, paletteStart, layout, error)) {
    return false;
  }

  if (!rle) {  // at most 2^33 bytes a row and 2^31 rows: no overflow
    const uint64_t needed = UncompressedBytes(layout);
    const uint64_t present = size - h.pixelOffset;
    if (needed > present) {
      error = PixelsTruncated(needed, present);
      return false;
    }
  }
  return true;
}

bool IsRle(const Layout& layout) { return layout.compression == kRle8 || layout.compression == kRle4; }

// The picture's pixels, once the file is known to hold them: RLE may skip
// pixels, which stay black; uncompressed rows write them all.
bool MakePicture(const Layout& layout, Surface& image, std::string& error) {
  const uint64_t count = static_cast<uint64_t>(layout.width) * static_cast<uint64_t>(layout.height);
  const uint64_t bytes = count * sizeof(Pixel);  // under 2^64: each side is under 2^31
  if (bytes > SIZE_MAX || !PixelBytesCanBeAllocated(static_cast<size_t>(bytes))) {
    error = "picture is " + Dimensions(layout.width, layout.height) + " pixels, " + Num(bytes) +
            " bytes of them, more than can be allocated here";
    return false;
  }
  image = IsRle(layout) ? Surface(layout.width, layout.height, kBlack)
                        : Surface::Unfilled(layout.width, layout.height);
  return true;
}

bool Decode(const uint8_t* data, size_t size, Surface& image, std::string& error,
            const BmpLimits& limits) {
  Layout layout;
  if (!ParseLayout(data, size, layout, error, limits) || !MakePicture(layout, image, error)) return false;
  if (IsRle(layout)) return DecodeRle(data, size, layout, image, error);
  DecodeRows(data + layout.pixelOffset, layout, 0, layout.height, image);
  return true;
}

}  // namespace

bool DecodeBmp(const uint8_t* data, size_t size, Surface& out, std::string& error,
               const BmpLimits& limits) {
  out = Surface();
  Surface image;
  if (data == nullptr) size = 0;
  if (!Decode(data, size, image, error, limits)) return false;
  out = std::move(image);
  return true;
}

namespace {

// The headers of a large uncompressed picture are read on their own, and its
// rows straight from the file into the picture a slice at a time: holding
// the whole file as well would double the fresh memory that start-up pays
// for, page by page. All that the header check looks at (headers, masks, a
// palette of at most 256 entries) lies within the first bytes read.
constexpr size_t kHeadBytes = size_t{1} << 16;
constexpr size_t kSliceBytes = size_t{1} << 18;

std::string ReadError(std::FILE* file, const std::string& ifNoError) {
  if (std::ferror(file) != 0) return std::strerror(errno != 0 ? errno : EIO);
  return ifNoError;
}

bool ReadRows(std::FILE* file, const Layout& layout, Surface& image, std::string& error) {
  if (layout.pixelOffset > static_cast<size_t>(LONG_MAX) ||
      std::fseek(file, static_cast<long>(layout.pixelOffset), SEEK_SET) != 0) {
    error = ReadError(file, "cannot seek to the pixel data at " + Num(layout.pixelOffset));
    return false;
  }
  if (!MakePicture(layout, image, error)) return false;
  const size_t stride = static_cast<size_t>(StrideOf(layout));
  const size_t needed = static_cast<size_t>(UncompressedBytes(layout));
  const int32_t sliceRows = static_cast<int32_t>(
      std::min<size_t>(static_cast<size_t>(layout.height), std::max<size_t>(1, kSliceBytes / stride)));
  std::vector<uint8_t> buffer(static_cast<size_t>(sliceRows) * stride);
  size_t done = 0;
  for (int32_t first = 0; first < layout.height; first += sliceRows) {
    const int32_t rows = std::min(sliceRows, layout.height - first);
    const size_t want = std::min(static_cast<size_t>(rows) * stride, needed - done);
    const size_t got = std::fread(buffer.data(), 1, want, file);
    done += got;
    if (got < want) {  // the file was cut while it was read, or cannot be read further
      image = Surface();
      error = ReadError(file, PixelsTruncated(needed, done));
      return false;
    }
    DecodeRows(buffer.data(), layout, first, rows, image);
  }
  return true;
}

// With `rows` false an uncompressed picture's headers and size are checked
// and its rows not read, its size taken from its header: all that reading
// them could still find wrong is the file failing under the reader.
bool ReadOpenFile(std::FILE* file, Surface& image, PictureSize& headerSize, std::string& error,
                  const BmpLimits& limits, bool rows) {
  errno = 0;
  long length = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
  if (length < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
    error = ReadError(file, "the file's size cannot be told");
    return false;
  }
  const size_t size = static_cast<size_t>(length);
  std::vector<uint8_t> bytes(std::min(size, kHeadBytes));
  if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    error = ReadError(file, "the file was cut while it was read");
    return false;
  }
  if (size <= kHeadBytes) return DecodeBmp(bytes.data(), bytes.size(), image, error, limits);

  Layout layout;
  if (!ParseLayout(bytes.data(), size, layout, error, limits)) return false;
  if (!IsRle(layout)) {
    headerSize = PictureSize{layout.width, layout.height};
    return !rows || ReadRows(file, layout, image, error);
  }
  // RLE is decoded from memory, the whole file at once.
  if (static_cast<uint64_t>(size) > static_cast<uint64_t>(limits.MaxCompressedFileBytes())) {
    error = "file is " + Num(size) + " bytes; an RLE picture is read up to " +
            Num(static_cast<uint64_t>(limits.MaxCompressedFileBytes())) + " bytes";
    return false;
  }
  bytes.resize(size);
  const size_t rest = size - kHeadBytes;
  if (std::fread(bytes.data() + kHeadBytes, 1, rest, file) != rest) {
    error = ReadError(file, "the file was cut while it was read");
    return false;
  }
  return DecodeBmp(bytes.data(), bytes.size(), image, error, limits);
}

bool ReadOrCheck(const std::string& path, Surface& out, PictureSize& size, std::string& error,
                 const BmpLimits& limits, bool rows) {
  out = Surface();
  std::string why;
  std::FILE* file = OpenRegularFile(path, "rb", why);
  if (file == nullptr) {
    error = path + ": " + why;
    return false;
  }
  Surface image;
  PictureSize headerSize;
  const bool read = ReadOpenFile(file, image, headerSize, error, limits, rows);
  std::fclose(file);
  if (!read) {
    error = path + ": " + error;
    return false;
  }
  // A picture that was decoded tells its own size; one only checked, its header's.
  size = image.width != 0 ? PictureSize{image.width, image.height} : headerSize;
  out = std::move(image);
  return true;
}

}  // namespace

bool ReadBmpFile(const std::string& path, Surface& out, std::string& error, const BmpLimits& limits) {
  PictureSize unused;
  return ReadOrCheck(path, out, unused, error, limits, true);
}

bool CheckBmpFile(const std::string& path, PictureSize& size, std::string& error, const BmpLimits& limits) {
  Surface unused;
  size = PictureSize{};
  return ReadOrCheck(path, unused, size, error, limits, false);
}

}  // namespace velmora
