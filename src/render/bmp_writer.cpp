/*
 * Turns a surface into the bytes of an uncompressed bottom-up BMP and writes them to disk.
 * Pictures of at most 256 colours can be stored as 8-bit indices into a sorted palette, and others
 * as 24-bit pixels. Both encoders get the headers from StartBmp, append rows from the bottom up
 * and pad each with PadRow. Encoding is finished before the file is opened, and a failed write
 * removes what it left behind.
 */
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/open_file.h"
#include "render/bmp.h"

namespace velmora {
namespace {

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

// The file header and a 40-byte info header of an uncompressed bottom-up
// picture, then the palette.
std::vector<uint8_t> StartBmp(const Surface& image, uint32_t bitsPerPixel, const std::vector<Pixel>& palette) {
  const uint32_t width = static_cast<uint32_t>(image.width);
  const uint32_t height = static_cast<uint32_t>(image.height);
  // Rounds the row up to a multiple of 4: 333 pixels at 24 bits are 999 bytes, stored as 1000.
  // PadRow must add the same amount, or the sizes written below would be wrong.
  const uint32_t stride = (width * bitsPerPixel / 8 + 3) & ~3u;
  const uint32_t pixelBytes = stride * height;
  const uint32_t colours = static_cast<uint32_t>(palette.size());
  // Also the offset of the pixels: 54 without a palette, 54 + 1024 = 1078 with 256 colours.
  const uint32_t headerBytes = 14 + 40 + 4 * colours;

  std::vector<uint8_t> out;
  out.reserve(headerBytes + pixelBytes);
  out.push_back('B');
  out.push_back('M');
  PutU32(out, headerBytes + pixelBytes);
  PutU32(out, 0);
  PutU32(out, headerBytes);
  PutU32(out, 40);
  PutU32(out, width);
  PutU32(out, height);
  PutU16(out, 1);  // planes
  PutU16(out, bitsPerPixel);
  PutU32(out, 0);  // BI_RGB
  PutU32(out, pixelBytes);
  PutU32(out, 2835);  // 72 dpi
  PutU32(out, 2835);
  PutU32(out, colours);
  PutU32(out, colours);
  for (Pixel p : palette) PutU32(out, p);  // blue, green, red, 0
  return out;
}

// Takes the unpadded length: 5 counts through 5, 6 and 7 and adds three zeros, while a multiple of
// 4 adds none.
void PadRow(std::vector<uint8_t>& out, uint32_t rowBytes) {
  for (uint32_t pad = rowBytes; pad % 4 != 0; ++pad) out.push_back(0);
}

// The picture's colours, in order, when there are at most 256 of them.
bool FewColours(const Surface& image, std::vector<Pixel>& palette) {
  palette.clear();
  for (Pixel p : image.pixels) {
    // The palette stays sorted and free of duplicates, which the binary search here and the one in
    // EncodeBmp both rely on.
    const auto at = std::lower_bound(palette.begin(), palette.end(), p);
    if (at != palette.end() && *at == p) continue;
    // Reached only for a new colour, so a picture with exactly 256 passes and the 257th ends the
    // search. The palette is then incomplete and must not be used.
    if (palette.size() == 256) return false;
    palette.insert(at, p);
  }
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeBmp24(const Surface& image) {
  std::vector<uint8_t> out = StartBmp(image, 24, {});
  for (int32_t y = image.height - 1; y >= 0; --y) {
    const Pixel* row = image.Row(y);
    for (int32_t x = 0; x < image.width; ++x) {
      out.push_back(static_cast<uint8_t>(BlueOf(row[x])));
      out.push_back(static_cast<uint8_t>(GreenOf(row[x])));
      out.push_back(static_cast<uint8_t>(RedOf(row[x])));
    }
    PadRow(out, static_cast<uint32_t>(image.width) * 3);
  }
  return out;
}

std::vector<uint8_t> EncodeBmp(const Surface& image) {
  std::vector<Pixel> palette;
  if (!FewColours(image, palette)) return EncodeBmp24(image);
  std::vector<uint8_t> out = StartBmp(image, 8, palette);
  for (int32_t y = image.height - 1; y >= 0; --y) {
    const Pixel* row = image.Row(y);
    for (int32_t x = 0; x < image.width; ++x) {
      // Every pixel was put in the palette, so this finds an exact match, and its index is at most
      // 255.
      const auto at = std::lower_bound(palette.begin(), palette.end(), row[x]);
      out.push_back(static_cast<uint8_t>(at - palette.begin()));
    }
    PadRow(out, static_cast<uint32_t>(image.width));
  }
  return out;
}

namespace {

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  // Only over a regular file: a FIFO would hold the write until someone
  // reads it, a device takes the bytes somewhere else.
  std::string why;
  std::FILE* file = OpenRegularFile(path, "wb", why);
  if (file == nullptr) {
    error = path + ": " + why;
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Saved at once because fclose may change errno. The close is checked as well, since buffered
  // bytes may reach the disk, and fail, only then.
  const int savedErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    // The message is made before the removal, which could overwrite errno.
    error = path + ": " + (written ? std::strerror(errno) : std::strerror(savedErrno));
    RemoveHalfWritten(path);
    return false;
  }
  return true;
}

}  // namespace

bool WriteBmp24File(const std::string& path, const Surface& image, std::string& error) {
  return WriteBytes(path, EncodeBmp24(image), error);
}

bool WriteBmpFile(const std::string& path, const Surface& image, std::string& error) {
  return WriteBytes(path, EncodeBmp(image), error);
}

}  // namespace velmora
