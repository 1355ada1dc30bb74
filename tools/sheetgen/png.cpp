/*
 * Encodes a Surface as PNG bytes. EncodePng expands the pixels to RGBA rows, each behind a filter
 * byte, and Deflate packs them into the stream that Chunk wraps with a length and checksum.
 * Deflate is greedy: at each position it tries two candidate distances and sends the longer repeat
 * through Match or a single byte through Symbol, both writing to one BitWriter. That writer holds
 * a partial byte, so it must be flushed before whole bytes are appended.
 */
#include "png.h"

#include <array>

namespace sheetgen {
namespace {

// Fills each byte from its lowest bit and appends it to out_, which is only a reference, so the
// vector must outlive the writer.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
  // Plain fields go least significant bit first.
  void Bits(uint32_t value, int count) {
    for (int i = 0; i < count; ++i) Bit((value >> i) & 1u);
  }
  // Huffman codes go most significant bit first.
  void Code(uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1u);
  }
  // Pads a partial byte with zero bits; on a byte boundary it adds nothing.
  void Flush() {
    if (used_ != 0) out_.push_back(current_);
    current_ = 0;
    used_ = 0;
  }

 private:
  void Bit(uint32_t bit) {
    current_ = static_cast<uint8_t>(current_ | (bit << used_));
    if (++used_ == 8) Flush();
  }
  std::vector<uint8_t>& out_;
  uint8_t current_ = 0;
  int used_ = 0;
};

// The fixed literal/length code of RFC 1951, 3.2.6.
void Symbol(BitWriter& bits, uint32_t symbol) {
  if (symbol < 144) {
    bits.Code(0x30 + symbol, 8);
  } else if (symbol < 256) {
    bits.Code(0x190 + (symbol - 144), 9);
  } else if (symbol < 280) {
    bits.Code(symbol - 256, 7);
  } else {
    bits.Code(0xC0 + (symbol - 280), 8);
  }
}

constexpr std::array<uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,
                                                  15, 17, 19, 23, 27, 31, 35, 43, 51,  59,
                                                  67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr size_t kMaxMatch = 258;
constexpr size_t kMaxDistance = 32768;

// Expects a length of 3 to 258 and a distance of 1 to 32768; each search walks down to the largest
// base that fits. Length 20 becomes symbol 269 with 1 in two extra bits, and distance 65 becomes
// code 12 with 0 in five.
void Match(BitWriter& bits, size_t length, size_t distance) {
  size_t code = kLengthBase.size() - 1;
  while (kLengthBase[code] > length) --code;
  Symbol(bits, static_cast<uint32_t>(257 + code));
  bits.Bits(static_cast<uint32_t>(length - kLengthBase[code]), kLengthExtra[code]);
  size_t dcode = kDistanceBase.size() - 1;
  while (kDistanceBase[dcode] > distance) --dcode;
  bits.Code(static_cast<uint32_t>(dcode), 5);
  bits.Bits(static_cast<uint32_t>(distance - kDistanceBase[dcode]), kDistanceExtra[dcode]);
}

// The source may overlap the bytes being matched: at distance 4 a run of equal pixels repeats
// itself for up to kMaxMatch bytes. A distance out of reach gives 0, which makes the caller ignore
// it.
size_t MatchLength(const std::vector<uint8_t>& data, size_t at, size_t distance) {
  if (distance == 0 || distance > at || distance > kMaxDistance) return 0;
  size_t length = 0;
  while (at + length < data.size() && length < kMaxMatch && data[at + length] == data[at + length - distance]) {
    ++length;
  }
  return length;
}

uint32_t Adler32(const std::vector<uint8_t>& data) {
  uint32_t a = 1;
  uint32_t b = 0;
  for (uint8_t byte : data) {
    // Reducing at every byte keeps both sums below 65521, so each fits its 16-bit half of the
    // result.
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // 0u - (crc & 1u) is either all ones or zero, so the polynomial is applied only when the bit
    // shifted out was set.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void Chunk(std::vector<uint8_t>& png, const char type[5], const std::vector<uint8_t>& body) {
  PutBigEndian(png, static_cast<uint32_t>(body.size()));
  // Marked after the length, because the checksum covers the type and body only.
  const size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), body.begin(), body.end());
  PutBigEndian(png, Crc32(png.data() + start, png.size() - start));
}

}  // namespace

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data, size_t rowBytes) {
  std::vector<uint8_t> out = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary
  BitWriter bits(out);
  bits.Bits(1, 1);  // the last block
  bits.Bits(1, 2);  // fixed Huffman codes
  const size_t candidates[] = {4, rowBytes};
  size_t at = 0;
  while (at < data.size()) {
    size_t bestLength = 0;
    size_t bestDistance = 0;
    for (size_t distance : candidates) {
      const size_t length = MatchLength(data, at, distance);
      // The strict comparison keeps distance 4 on a tie, and that distance needs no extra bits.
      if (length > bestLength) {
        bestLength = length;
        bestDistance = distance;
      }
    }
    // Three bytes is the shortest repeat kLengthBase can express.
    if (bestLength >= 3) {
      Match(bits, bestLength, bestDistance);
      at += bestLength;
    } else {
      Symbol(bits, data[at]);
      ++at;
    }
  }
  Symbol(bits, 256);  // end of block
  bits.Flush();
  PutBigEndian(out, Adler32(data));
  return out;
}

std::vector<uint8_t> EncodePng(const Surface& image) {
  // Counts the filter byte, so stepping back rowBytes lands on the same byte of the row above; 256
  // pixels give 1025.
  const size_t rowBytes = 1 + 4 * static_cast<size_t>(image.width);
  std::vector<uint8_t> raw;
  raw.reserve(rowBytes * static_cast<size_t>(image.height));
  for (int32_t y = 0; y < image.height; ++y) {
    raw.push_back(0);  // filter: none
    for (int32_t x = 0; x < image.width; ++x) {
      const Pixel p = image.At(x, y);
      const bool clear = p == kClear;
      raw.push_back(clear ? 0 : static_cast<uint8_t>(velmora::RedOf(p)));
      raw.push_back(clear ? 0 : static_cast<uint8_t>(velmora::GreenOf(p)));
      raw.push_back(clear ? 0 : static_cast<uint8_t>(velmora::BlueOf(p)));
      raw.push_back(clear ? 0 : 0xFF);
    }
  }

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(image.width));
  PutBigEndian(header, static_cast<uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", Deflate(raw, rowBytes));
  Chunk(png, "IEND", {});
  return png;
}

}  // namespace sheetgen
