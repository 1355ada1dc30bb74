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

}  // namespace

std::vector<uint8_t> EncodeBmp24(const Surface& image) {
  const uint32_t width = static_cast<uint32_t>(image.width);
  const uint32_t height = static_cast<uint32_t>(image.height);
  const uint32_t stride = (width * 3 + 3) & ~3u;
  const uint32_t pixelBytes = stride * height;
  const uint32_t headerBytes = 14 + 40;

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
  PutU16(out, 1);   // planes
  PutU16(out, 24);  // bits per pixel
  PutU32(out, 0);   // BI_RGB
  PutU32(out, pixelBytes);
  PutU32(out, 2835);  // 72 dpi
  PutU32(out, 2835);
  PutU32(out, 0);
  PutU32(out, 0);
  for (int32_t y = image.height - 1; y >= 0; --y) {
    const Pixel* row = image.Row(y);
    for (int32_t x = 0; x < image.width; ++x) {
      out.push_back(static_cast<uint8_t>(BlueOf(row[x])));
      out.push_back(static_cast<uint8_t>(GreenOf(row[x])));
      out.push_back(static_cast<uint8_t>(RedOf(row[x])));
    }
    for (uint32_t pad = width * 3; pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

bool WriteBmp24File(const std::string& path, const Surface& image, std::string& error) {
  const std::vector<uint8_t> bytes = EncodeBmp24(image);
  std::FILE* file = OpenFile(path, "wb");
  if (file == nullptr) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int savedErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    error = path + ": " + (written ? std::strerror(errno) : std::strerror(savedErrno));
    return false;
  }
  return true;
}

}  // namespace velmora
