/*
 * Exercises BMP decoding, reading from disk, checking without keeping the pixels, and writing, by
 * comparing each with known pixels or with one another. In-memory cases build bytes through
 * Fixture, sometimes damage them, and pass them to DecodeBmp; file cases write bytes or pictures
 * under the test temp directory and read them back. Refusals are tested as closely as successes:
 * the reason must match and the output surface must end up empty. The last group walks an external
 * picture collection and skips itself when that is not installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "render/bmp.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Hand-made files

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  // The low byte goes first whatever the host's byte order, and bits above the sixteenth are
  // dropped: 0x1234 becomes 0x34, 0x12.
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
// The low half goes first, so 0x102030 becomes 0x30, 0x20, 0x10, 0x00.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A BMP with a 40-byte info header; masks and palette follow it in that order.
struct Fixture {
  // The cases fill these fields by position, so reordering them would silently change what a case
  // describes.
  int32_t width = 1;
  // Negative means the rows are stored from the top down; the cast in Bytes() keeps the sign as
  // two's complement bits.
  int32_t height = 1;
  uint32_t bitsPerPixel = 24;
  uint32_t compression = 0;
  std::vector<uint32_t> masks;
  std::vector<Pixel> palette;
  // Bytes exactly as they stand in the file, row padding included. Nothing pads or checks them
  // here, so a case can hold fewer than its dimensions call for.
  std::vector<uint8_t> pixels;

  // The bad cases patch this layout by index: file size at byte 2, pixel offset at 10, header size
  // at 14, colours used at 46. Adding or moving a field means moving those edits too.
  std::vector<uint8_t> Bytes() const {
    // Three masks and no palette put the pixels at 54 + 12 = 66; two colours and no masks put them
    // at 54 + 8 = 62.
    const uint32_t offset = static_cast<uint32_t>(54 + 4 * masks.size() + 4 * palette.size());
    std::vector<uint8_t> out = {'B', 'M'};
    // The declared size matches the bytes really produced, so a refusal comes from what the case
    // or its edit changed, not from this field.
    Put32(out, offset + static_cast<uint32_t>(pixels.size()));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));
    Put16(out, 1);
    Put16(out, bitsPerPixel);
    Put32(out, compression);
    Put32(out, static_cast<uint32_t>(pixels.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, static_cast<uint32_t>(palette.size()));
    Put32(out, 0);
    for (uint32_t mask : masks) Put32(out, mask);
    for (Pixel p : palette) Put32(out, p);  // B, G, R, 0 in file order
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
  }
};

constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitFields = 3;

// A Pixel has red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, with the top byte zero.
constexpr Pixel kRed = 0xFF0000;
constexpr Pixel kGreen = 0x00FF00;
constexpr Pixel kBlue = 0x0000FF;

struct GoodCase {
  const char* name;
  Fixture fixture;
  PixelVector expected;  // top row first
};

// Expected values are worked out by hand. In the 1-bit case 0xA0 is 101 in its first three bits,
// giving white, black, white for the bottom row, and 0x40 is 010 for the top. In the 5-5-5 case
// the bytes 0x60, 0x40 form 0x4060: red 16, green 3, blue 0. Then 16 * 255 / 31 = 131.6 rounds to
// 132 and 3 * 255 / 31 = 24.7 to 25, where truncation would give 131 and 24.
TEST(BmpDecode, HandMadePictures) {
  // In the 10-bit case the first pixel is 0xE0000C00: red 512 of 1023 gives 127.6, so 128, and
  // green 3 gives 0.7, so 1. In the RLE4 case, the run 3, 0x12 yields indices 1, 2, 1; the literal
  // of five then takes nibbles 0, 2, 1, 0, 2 from three bytes, and a fourth byte pads it to an
  // even length.
  const GoodCase cases[] = {
      {"1-bit rows are bottom-up and padded to 4 bytes",
       {3, 2, 1, 0, {}, {kBlack, kWhite}, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}},
       {kBlack, kWhite, kBlack, kWhite, kBlack, kWhite}},
      {"4-bit top-down, high nibble first",
       {3, -1, 4, 0, {}, {kBlack, kRed, kGreen}, {0x12, 0x00, 0, 0}},
       {kRed, kGreen, kBlack}},
      {"8-bit index past the palette reads as black",
       {2, 1, 8, 0, {}, {kRed, kGreen}, {1, 200, 0, 0}},
       {kGreen, kBlack}},
      {"24-bit stores blue, green, red",
       {1, 1, 24, 0, {}, {}, {0x30, 0x20, 0x10, 0}},
       {0x102030}},
      {"24-bit rows of several pixels, bottom-up, each padded to 4 bytes",
       {3, 2, 24, 0, {}, {},
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0xA, 0xB, 0xC, 0xD, 0xE, 0xF, 0x10, 0x11, 0x12, 0, 0, 0}},
       {0x0C0B0A, 0x0F0E0D, 0x121110, 0x030201, 0x060504, 0x090807}},
      {"32-bit default layout: blue, green, red, the fourth byte ignored",
       {2, 1, 32, 0, {}, {}, {0x30, 0x20, 0x10, 0xFF, 0x01, 0x02, 0x03, 0x80}},
       {0x102030, 0x030201}},
      {"32-bit bit fields that name the default layout",
       {2, 1, 32, kBitFields, {0xFF0000, 0x00FF00, 0x0000FF}, {},
        {0x30, 0x20, 0x10, 0xFF, 0x01, 0x02, 0x03, 0x80}},
       {0x102030, 0x030201}},
      {"16-bit default 5-5-5 rounds to nearest, top bit ignored",
       {2, 1, 16, 0, {}, {}, {0x60, 0x40, 0xFF, 0xFF}},
       {Rgb(132, 25, 0), kWhite}},
      {"32-bit 10-bit masks round to nearest, top bits ignored",
       {2, 1, 32, kBitFields, {0x3FF00000, 0x000FFC00, 0x000003FF}, {},
        {0x00, 0x0C, 0x00, 0xE0, 0xFF, 0xFF, 0xFF, 0xFF}},
       {Rgb(128, 1, 0), kWhite}},
      {"RLE8 runs, literal, delta and end of line; unset pixels stay black",
       {4, 3, 8, kRle8, {}, {kRed, kGreen, kBlue},
        {2, 1,              // bottom row: two green
         0, 0,              // end of line
         0, 3, 2, 1, 2, 0,  // literal blue, green, blue, padded to even
         0, 2, 1, 1,        // delta to the end of the top row
         0, 1}},
       {kBlack, kBlack, kBlack, kBlack,
        kBlue, kGreen, kBlue, kBlack,
        kGreen, kGreen, kBlack, kBlack}},
      {"RLE4 alternates nibbles in runs and literals",
       {8, 1, 4, kRle4, {}, {kBlack, kRed, kGreen},
        {3, 0x12, 0, 5, 0x02, 0x10, 0x20, 0, 0, 1}},
       {kRed, kGreen, kRed, kBlack, kGreen, kRed, kBlack, kGreen}},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> bytes = c.fixture.Bytes();
    Surface image;
    std::string error;
    // A failed decode ends the test here, since comparing an empty surface would only add noise to
    // the reason already printed.
    ASSERT_TRUE(DecodeBmp(bytes.data(), bytes.size(), image, error)) << error;
    EXPECT_EQ(image.width, c.fixture.width);
    // The surface reports a positive height even for top-down files, where the header's is
    // negative.
    EXPECT_EQ(image.height, c.fixture.height < 0 ? -c.fixture.height : c.fixture.height);
    EXPECT_EQ(image.pixels, c.expected);
  }
}

struct BadCase {
  const char* name;
  Fixture fixture;
  // Damages the finished bytes in place; null when the fixture is already wrong by itself.
  std::function<void(std::vector<uint8_t>&)> edit;
  const char* error;  // a fragment the reason must contain
};

// Only two size bytes are rewritten, which is enough below 65536 because the fixture's upper two
// are already zero. Without them the reader could refuse the file for its declared size before it
// reached the part that is missing.
void Cut(std::vector<uint8_t>& bytes, size_t size) {
  bytes.resize(size);
  bytes[2] = static_cast<uint8_t>(size);  // keep the declared size honest
  bytes[3] = static_cast<uint8_t>(size >> 8);
}

// Byte counts in the messages leave out the last row's padding. The 2 x 2 picture has 6-byte rows
// padded to 8, so it needs 8 + 6 = 14 bytes and not 16. The largest header needs 4 * 2147483647 *
// 2147483647 = 18446744056529682436 bytes, which still fits in 64 unsigned bits but would wrap in
// any narrower arithmetic.
TEST(BmpDecode, RefusesBrokenFilesWithAReason) {
  const Fixture pixel24{2, 2, 24, 0, {}, {}, std::vector<uint8_t>(16, 0x55)};
  // Single-byte edits move whole fields: b[4] = 1 adds 65536 to the declared size, and b[11] = 1
  // turns the offset 54 into 310, beyond the 70 bytes present. The refused RLE picture is one
  // column over the limit, as 8193 * 8192 = 67117056 while 8192 * 8192 = 67108864.
  const BadCase cases[] = {
      {"empty input", pixel24, [](std::vector<uint8_t>& b) { b.clear(); }, "no BM signature"},
      {"wrong signature", pixel24, [](std::vector<uint8_t>& b) { b[0] = 'P'; },
       "no BM signature"},
      {"truncated info header", pixel24, [](std::vector<uint8_t>& b) { Cut(b, 30); },
       "file is truncated: the 40-byte info header needs 54 bytes, 30 present"},
      {"truncated pixel data", pixel24, [](std::vector<uint8_t>& b) { Cut(b, 54 + 10); },
       "file is truncated: pixel data needs 14 bytes, 10 present"},
      {"declared size beyond the data", pixel24, [](std::vector<uint8_t>& b) { b[4] = 1; },
       "file is truncated"},
      {"offset past the end", pixel24, [](std::vector<uint8_t>& b) { b[11] = 1; },
       "past the end of the file"},
      {"unknown header size", pixel24, [](std::vector<uint8_t>& b) { b[14] = 41; },
       "unsupported info header size 41"},
      {"zero height", {2, 0, 24, 0, {}, {}, {}}, nullptr, "height"},
      {"a wide picture whose rows the file does not hold", {70000, 1, 24, 0, {}, {}, {}}, nullptr,
       "file is truncated: pixel data needs 210000 bytes, 0 present"},
      {"the most rows and columns a header can give", {INT32_MAX, INT32_MAX, 32, 0, {}, {}, {}}, nullptr,
       "pixel data needs 18446744056529682436 bytes, 0 present"},
      {"top-down with no positive row count", {1, INT32_MIN, 24, 0, {}, {}, {}}, nullptr,
       "height -2147483648 is out of range"},
      {"huge RLE picture from a few bytes", {8193, 8192, 8, kRle8, {}, {kRed}, {0, 1}}, nullptr,
       "an RLE picture of 8193 x 8192 pixels is refused: compressed pictures are expanded to at "
       "most 67108864 pixels"},
      {"JPEG inside", {2, 2, 24, 4, {}, {}, {}}, nullptr, "unsupported compression 4 (JPEG)"},
      {"RLE8 at 4 bits", {2, 2, 4, kRle8, {}, {kRed}, {0, 1}}, nullptr, "RLE8 needs 8 bits"},
      {"overlapping masks", {2, 1, 16, kBitFields, {0xF800, 0x0FE0, 0x001F}, {}, {0, 0, 0, 0}},
       nullptr, "16-bit bit-field masks overlap"},
      {"mask with a hole", {1, 1, 32, kBitFields, {0xFF0000, 0xF0F0, 0xF}, {}, {0, 0, 0, 0}},
       nullptr, "green mask 0x0000F0F0 is not contiguous"},
      {"mask wider than the pixel", {2, 1, 16, kBitFields, {0x1F0000, 0x07E0, 0x001F}, {},
       {0, 0, 0, 0}}, nullptr, "does not fit"},
      {"palette larger than the room for it", {1, 1, 8, 0, {}, {kRed}, {0, 0, 0, 0}},
       [](std::vector<uint8_t>& b) { b[46] = 2; }, "palette of 2 colours does not fit"},
      {"RLE run past the row", {4, 2, 8, kRle8, {}, {kRed}, {3, 0, 2, 0, 0, 1}}, nullptr,
       "RLE run of 2 pixels at x=3 goes past the end of the 4-pixel row"},
      {"RLE literal past the row", {4, 1, 8, kRle8, {}, {kRed}, {0, 5, 0, 0, 0, 0, 0, 0, 0, 1}},
       nullptr, "RLE run of 5 pixels"},
      {"RLE delta past the row end", {4, 2, 8, kRle8, {}, {kRed}, {0, 2, 5, 0, 0, 1}}, nullptr,
       "RLE delta (5, 0) moves outside the picture"},
      {"RLE delta above the picture", {4, 2, 8, kRle8, {}, {kRed}, {0, 2, 0, 3, 0, 1}}, nullptr,
       "moves outside the picture"},
      {"RLE end of line past the top row", {1, 1, 8, kRle8, {}, {kRed}, {0, 0, 0, 0, 0, 1}},
       nullptr, "past the top row"},
      {"RLE literal cut short", {8, 1, 8, kRle8, {}, {kRed}, {0, 6, 0, 0}}, nullptr,
       "ends inside a literal run"},
      {"RLE without its end", {8, 2, 8, kRle8, {}, {kRed}, {2, 0}}, nullptr,
       "ends before the end-of-bitmap marker"},
      {"RLE top-down", {2, -2, 8, kRle8, {}, {kRed}, {0, 1}}, nullptr, "top-down"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = c.fixture.Bytes();
    // Calling an empty std::function throws, so cases without an edit have to be passed over.
    if (c.edit) c.edit(bytes);
    // Starts out filled, so the emptiness checks below prove that a refusal clears the caller's
    // old picture.
    Surface image(3, 3, kWhite);
    std::string error;
    EXPECT_FALSE(DecodeBmp(bytes.data(), bytes.size(), image, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_TRUE(image.empty());
    EXPECT_TRUE(image.pixels.empty());
  }
}

// An uncompressed picture is read at any size its rows are in the file for:
// a row wider, or a column taller, than any sheet the game ships.
TEST(BmpDecode, AnySizeWhoseRowsAreInTheFileIsRead) {
  // Both shapes go past 65535 in one direction. The wide one needs no padding, since 70000 divides
  // by 4; the tall one spends 4 bytes on each one-pixel row.
  const Fixture shapes[] = {
      {70000, 1, 8, 0, {}, {kGreen, kRed}, std::vector<uint8_t>(70000, 1)},
      {1, -70000, 8, 0, {}, {kGreen, kRed}, std::vector<uint8_t>(4 * 70000, 1)},
  };
  for (const Fixture& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
    const std::vector<uint8_t> bytes = shape.Bytes();
    Surface image;
    std::string error;
    ASSERT_TRUE(DecodeBmp(bytes.data(), bytes.size(), image, error)) << error;
    EXPECT_EQ(image.pixels.size(), 70000u);
    // Every index is 1, which is red, so the last pixel shows that decoding got to the very end
    // rather than stopping at a 16-bit count.
    EXPECT_EQ(image.pixels.back(), kRed);
  }
}

// What an RLE picture may expand to is inclusive: 4 x 3 is read under a cap
// of 12 pixels, 4 x 4 is not.
TEST(BmpDecode, TheRleCapIsInclusive) {
  BmpLimits limits;
  limits.maxExpandedPixels = 12;
  // The stream is just the end-of-bitmap marker, so the two pictures differ in nothing but the
  // area their headers claim.
  const Fixture fits{4, 3, 8, kRle8, {}, {kRed}, {0, 1}};
  const Fixture over{4, 4, 8, kRle8, {}, {kRed}, {0, 1}};
  Surface image;
  std::string error;
  std::vector<uint8_t> bytes = fits.Bytes();
  EXPECT_TRUE(DecodeBmp(bytes.data(), bytes.size(), image, error, limits)) << error;
  bytes = over.Bytes();
  EXPECT_FALSE(DecodeBmp(bytes.data(), bytes.size(), image, error, limits));
  EXPECT_EQ(error, "an RLE picture of 4 x 4 pixels is refused: compressed pictures are expanded to at most 12 pixels");
}

TEST(BmpDecode, RoundTripsTheWriter) {
  // These widths leave every possible remainder modulo 4, so 0 to 3 padding bytes all occur in
  // both the 24-bit and the 8-bit form.
  for (int32_t width : {1, 2, 3, 4, 5, 7}) {
    for (int32_t height : {1, 3}) {
      SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
      Surface original(width, height);
      for (size_t i = 0; i < original.pixels.size(); ++i) {
        // An odd multiplier maps different i to different values modulo 2^24, so no two pixels are
        // equal and a swapped pair would show. The mask keeps the top byte zero, which the file
        // has no place for.
        original.pixels[i] = static_cast<Pixel>((i * 0x9E3779B1u) & 0xFFFFFF);
      }
      // With at most 21 pixels there are never more than 256 colours, so EncodeBmp always takes
      // its palette path here and EncodeBmp24 covers the other one.
      for (const std::vector<uint8_t>& bytes : {EncodeBmp24(original), EncodeBmp(original)}) {
        Surface decoded;
        std::string error;
        ASSERT_TRUE(DecodeBmp(bytes.data(), bytes.size(), decoded, error)) << error;
        EXPECT_EQ(decoded.width, width);
        EXPECT_EQ(decoded.height, height);
        EXPECT_EQ(decoded.pixels, original.pixels);
      }
    }
  }
}

// Up to 256 colours the writer keeps a palette, past that it writes 24 bits;
// either way, and through the reader's row-by-row path for large files too,
// the pixels come back as they were.
TEST(BmpReadFile, PalettedOrNotTheWriterGivesBackEveryPixel) {
  struct Case {
    int32_t width, height, colours;
    uint32_t bitsPerPixel;
  };
  const std::vector<Case> cases = {
      {16, 16, 256, 8},      // every palette entry used
      {257, 1, 257, 24},     // one colour too many
      {641, 203, 45, 8},     // a file of some 130 KB, read row by row; odd row length
      {641, 203, 641, 24},
  };
  const fs::path dir = fs::path(testing::TempDir()) / "velmora_bmp_paletted_test";
  fs::create_directories(dir);
  const std::string path = (dir / "paletted.bmp").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", " +
                 std::to_string(c.colours) + " colours");
    Surface original(c.width, c.height);
    for (size_t i = 0; i < original.pixels.size(); ++i) {
      // 7919 is prime and divides none of the colour counts, so the remainder runs through all of
      // them within the first c.colours pixels. Multiplying by an odd number modulo 2^24 keeps
      // them distinct, so the picture has exactly that many colours.
      original.pixels[i] = static_cast<Pixel>(((i * 7919) % static_cast<size_t>(c.colours)) * 0x010307u & 0xFFFFFF);
    }
    const std::vector<uint8_t> bytes = EncodeBmp(original);
    // Guards the index below, which reads the low byte of the header's bit count.
    ASSERT_GT(bytes.size(), 30u);
    EXPECT_EQ(bytes[28], c.bitsPerPixel);
    std::string error;
    // The same path is written on each pass, so this also covers replacing an existing file with a
    // shorter or longer one.
    ASSERT_TRUE(WriteBmpFile(path, original, error)) << error;
    Surface decoded;
    ASSERT_TRUE(ReadBmpFile(path, decoded, error)) << error;
    EXPECT_EQ(decoded.width, c.width);
    EXPECT_EQ(decoded.height, c.height);
    EXPECT_EQ(decoded.pixels, original.pixels);
  }
  fs::remove_all(dir);
}

// ---------------------------------------------------------------------------
// Files

// Checking a file must give the verdict and the reason of reading it, and
// the size it is read at.
void ExpectCheckAgrees(const std::string& path, const BmpLimits& limits = BmpLimits{}) {
  // Reads first and takes that result as the truth, then compares the check with it. All
  // comparisons are EXPECTs, so one disagreement doesn't hide the rest.
  Surface image;
  std::string readError, checkError;
  // No picture has this size, so the check must fill it in even when it refuses the file, to match
  // the surface left by the failed read.
  PictureSize size{-1, -1};
  const bool read = ReadBmpFile(path, image, readError, limits);
  EXPECT_EQ(CheckBmpFile(path, size, checkError, limits), read) << path;
  EXPECT_EQ(checkError, readError) << path;
  EXPECT_EQ(size.width, image.width) << path;
  EXPECT_EQ(size.height, image.height) << path;
}

TEST(BmpReadFile, NamesThePathInEveryError) {
  const fs::path dir = fs::path(testing::TempDir()) / "velmora_bmp_reader_test";
  fs::create_directories(dir);
  const std::string missing = (dir / "missing.bmp").string();
  const std::string garbage = (dir / "garbage.bmp").string();
  const std::string good = (dir / "good.bmp").string();
  const std::string fifo = (dir / "fifo.bmp").string();
  // The temporary stream is closed at the end of this statement, so the bytes are on disk before
  // anything reads them.
  std::ofstream(garbage, std::ios::binary) << "GIF89a";
  // A FIFO with no writer would hold the read for ever if it were opened.
  ASSERT_EQ(std::system(("rm -f '" + fifo + "' && mkfifo '" + fifo + "'").c_str()), 0);

  Surface picture(3, 2, kRed);
  std::string error;
  ASSERT_TRUE(WriteBmp24File(good, picture, error)) << error;

  // The system's own messages are fetched with strerror rather than spelled out, since their
  // wording differs between platforms.
  const struct {
    std::string path;
    std::string error;
  } failures[] = {
      {missing, missing + ": " + std::strerror(ENOENT)},
      {dir.string(), dir.string() + ": " + std::strerror(EISDIR)},
      {fifo, fifo + ": a FIFO, not a regular file"},
      {"/dev/zero", "/dev/zero: a device, not a regular file"},
      {garbage, garbage + ": not a BMP file (no BM signature)"},
  };
  for (const auto& f : failures) {
    // Not empty at first, so a reader that failed without clearing it would be caught.
    Surface image(1, 1);
    error.clear();
    EXPECT_FALSE(ReadBmpFile(f.path, image, error));
    EXPECT_EQ(error, f.error);
    EXPECT_TRUE(image.empty());
    ExpectCheckAgrees(f.path);
  }
  // The agreement must hold for a readable file too, not just for refusals.
  ExpectCheckAgrees(good);

  Surface image;
  ASSERT_TRUE(ReadBmpFile(good, image, error)) << error;
  EXPECT_EQ(image.pixels, picture.pixels);
  fs::remove_all(dir);
}

// A large picture's rows are read from the file a slice at a time: they
// must come out as from the bytes in memory, and a file cut short or
// compressed must still be told apart.
TEST(BmpReadFile, LargePicturesReadRowByRowAsFromMemory) {
  const fs::path dir = fs::path(testing::TempDir()) / "velmora_bmp_large_test";
  fs::create_directories(dir);
  Surface picture(333, 500);  // 1000 bytes a row with padding, over 64 KiB in all
  for (int32_t y = 0; y < picture.height; ++y) {
    // Each channel follows a different mix of x and y, so shifted, swapped or repeated rows don't
    // match by accident.
    for (int32_t x = 0; x < picture.width; ++x) picture.At(x, y) = Rgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
  }
  std::vector<uint8_t> bytes = EncodeBmp24(picture);
  // Returns the full path so that calls can be nested inside the read; the stream is closed by the
  // time the path is returned.
  auto write = [&](const std::string& name, const std::vector<uint8_t>& data) {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                                static_cast<std::streamsize>(data.size()));
    return path;
  };
  Surface image;
  std::string error;
  ASSERT_TRUE(ReadBmpFile(write("large.bmp", bytes), image, error)) << error;
  EXPECT_EQ(image.width, 333);
  EXPECT_EQ(image.pixels, picture.pixels);
  ExpectCheckAgrees((dir / "large.bmp").string());

  // Top-down rows, and a last row without its padding.
  std::vector<uint8_t> topDown = bytes;
  const int32_t negative = -picture.height;
  // Byte 22 is the height field. The pixel bytes stay as they were, so the same rows are now read
  // in the opposite vertical order.
  std::memcpy(&topDown[22], &negative, 4);
  topDown.resize(topDown.size() - 1);
  // A zero size is taken as not given. The original value would now be one byte more than the file
  // holds and would get it refused.
  std::fill(topDown.begin() + 2, topDown.begin() + 6, 0);  // no file size given
  ASSERT_TRUE(ReadBmpFile(write("topdown.bmp", topDown), image, error)) << error;
  ExpectCheckAgrees((dir / "topdown.bmp").string());
  for (int32_t y : {0, 1, 250, 499}) {
    // The file's first row was the bottom one and is now the top, so row 0 here equals row 499 of
    // the original.
    EXPECT_EQ(image.At(7, y), picture.At(7, picture.height - 1 - y)) << y;
  }

  std::vector<uint8_t> cut = bytes;
  // Removes five whole 1000-byte rows: 500000 - 5000 = 495000 are left, against the 499999 needed
  // without the last padding byte.
  cut.resize(cut.size() - 5000);
  // With the size cleared, the refusal has to come from counting the pixel bytes, which is the
  // message expected below.
  std::fill(cut.begin() + 2, cut.begin() + 6, 0);
  const std::string cutPath = write("cut.bmp", cut);
  EXPECT_FALSE(ReadBmpFile(cutPath, image, error));
  EXPECT_EQ(error, cutPath + ": file is truncated: pixel data needs 499999 bytes, 495000 present");
  EXPECT_TRUE(image.empty());
  ExpectCheckAgrees(cutPath);

  // A large RLE8 picture: 400 rows of one run each, a palette of two.
  std::vector<uint8_t> rle = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0, 40, 0, 0, 0,
                              200, 0, 0, 0, 144, 1, 0, 0, 1, 0, 8, 0, 1, 0, 0, 0};
  // Fills the remaining header fields with zero; the bytes above stop after the compression field.
  rle.resize(54, 0);
  rle[46] = 2;  // colours used
  const uint8_t palette[8] = {0, 0, 0, 0, 0x30, 0x20, 0x10, 0};
  rle.insert(rle.end(), palette, palette + 8);
  for (int row = 0; row < 400; ++row) {
    // Each row is a run of 200 pixels of one index, then 0, 0 for end of line. Even rows, counted
    // from the bottom, use index 0 and odd ones index 1.
    const uint8_t run[4] = {200, static_cast<uint8_t>(row % 2), 0, 0};
    rle.insert(rle.end(), run, run + 4);
  }
  for (int pad = 0; pad < 20000; ++pad) rle.push_back(0);  // trailing bytes: over 64 KiB in all
  // This is the last byte before the padding, so the final 0, 0 becomes 0, 1 and the zeros that
  // follow are never taken as further line ends.
  rle[rle.size() - 20000 - 1] = 1;                          // the last end of line ends the bitmap
  ASSERT_TRUE(ReadBmpFile(write("rle.bmp", rle), image, error)) << error;
  EXPECT_EQ(image.At(0, 399), kBlack);
  // The second row from the bottom has index 1, whose palette bytes 0x30, 0x20, 0x10 read as
  // 0x102030.
  EXPECT_EQ(image.At(199, 398), 0x102030u);
  ExpectCheckAgrees((dir / "rle.bmp").string());
  // RLE is decoded to be checked: a run past a row's end is found so too.
  std::vector<uint8_t> badRle = rle;
  // Byte 62 is the first run's length, now one pixel more than the 200-pixel row. The header is
  // still sound, so only decoding can find this.
  badRle[62] = 201;
  ExpectCheckAgrees(write("bad-rle.bmp", badRle));

  // RLE is read whole, up to four bytes for each pixel it may expand to
  // and 64 KiB of headers: 385,536 bytes for 80,000 pixels.
  BmpLimits limits;
  // Exactly the picture's 200 * 400 pixels, so the area passes and only the file's length is left
  // to refuse: 4 * 80000 + 65536 = 385536.
  limits.maxExpandedPixels = 80000;
  rle.resize(400000, 0);
  const std::string longRle = write("long-rle.bmp", rle);
  EXPECT_FALSE(ReadBmpFile(longRle, image, error, limits));
  EXPECT_EQ(error, longRle + ": file is 400000 bytes; an RLE picture is read up to 385536 bytes");
  ExpectCheckAgrees(longRle, limits);
  // Cut to exactly the limit, which is still accepted; what goes is trailing zeros after the
  // end-of-bitmap marker.
  rle.resize(385536);
  EXPECT_TRUE(ReadBmpFile(write("long-rle.bmp", rle), image, error, limits)) << error;

  // Pixels that begin past the first 64 KiB read as well.
  std::vector<uint8_t> gapped(bytes.begin(), bytes.begin() + 54);
  // The filler differs from zero so that pixels read from the gap instead of the stated offset
  // would come out visibly wrong.
  gapped.resize(54 + 100000, 0xEE);
  gapped.insert(gapped.end(), bytes.begin() + 54, bytes.end());
  const uint32_t offset = 54 + 100000;
  std::memcpy(&gapped[10], &offset, 4);
  std::fill(gapped.begin() + 2, gapped.begin() + 6, 0);
  ASSERT_TRUE(ReadBmpFile(write("gapped.bmp", gapped), image, error)) << error;
  EXPECT_EQ(image.pixels, picture.pixels);
  ExpectCheckAgrees((dir / "gapped.bmp").string());
  fs::remove_all(dir);
}

// ---------------------------------------------------------------------------
// The public BMP corpus

fs::path SuiteDir() {
  // The environment variable wins over the location derived from the source tree at build time.
  if (const char* env = std::getenv("VELMORA_BMPSUITE")) return env;
  return fs::path(VELMORA_SOURCE_DIR) / ".." / "shared" / "bmpsuite";
}

std::vector<fs::path> SuiteFiles(const char* group) {
  std::vector<fs::path> files;
  std::error_code ec;
  // With an error code the iterator doesn't throw on a missing directory but starts at its end, so
  // the list comes back empty and the tests take that as a reason to skip.
  for (const auto& entry : fs::directory_iterator(SuiteDir() / group, ec)) {
    if (entry.path().extension() == ".bmp") files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting keeps the order of failures the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, which has
// to be the test itself.
#define SKIP_WITHOUT_SUITE(files)                                                    \
  if ((files).empty())                                                               \
  GTEST_SKIP() << "bmpsuite not found at " << SuiteDir()                             \
               << " (set VELMORA_BMPSUITE to its directory)"

// An 8-bit RGB PAM: a text header up to "ENDHDR\n", then the samples.
bool ReadPam(const fs::path& path, Surface& out) {
  // A file that can't be opened yields no text, so it fails on the missing end of header and needs
  // no check of its own.
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t end = text.find("ENDHDR\n");
  if (end == std::string::npos) return false;
  int width = 0;
  int height = 0;
  int depth = 0;
  int maxval = 0;
  const std::string header = text.substr(0, end);
  std::sscanf(header.c_str() + header.find("WIDTH"), "WIDTH %d", &width);
  std::sscanf(header.c_str() + header.find("HEIGHT"), "HEIGHT %d", &height);
  std::sscanf(header.c_str() + header.find("DEPTH"), "DEPTH %d", &depth);
  std::sscanf(header.c_str() + header.find("MAXVAL"), "MAXVAL %d", &maxval);
  // Seven is the length of "ENDHDR\n"; the samples start right behind it.
  const size_t start = end + 7;
  // The sample count must match exactly, as the loop below advances three bytes a pixel without
  // looking at the end. Fields that didn't parse are still 0 and are refused here too.
  if (width <= 0 || height <= 0 || depth != 3 || maxval != 255 ||
      text.size() - start != static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
    return false;
  }
  out = Surface(width, height);
  const auto* s = reinterpret_cast<const uint8_t*>(text.data() + start);
  for (Pixel& p : out.pixels) {
    p = Rgb(s[0], s[1], s[2]);
    s += 3;
  }
  return true;
}

TEST(BmpSuite, GoodFilesMatchTheirReferences) {
  const std::vector<fs::path> files = SuiteFiles("g");
  SKIP_WITHOUT_SUITE(files);
  for (const fs::path& file : files) {
    const std::string name = file.stem().string();
    SCOPED_TRACE(name);
    Surface expected;
    // A reference that can't be read stops the whole test, whereas a picture that fails below is
    // recorded and the loop goes on to the next file.
    ASSERT_TRUE(ReadPam(SuiteDir() / "ref" / (name + ".pam"), expected)) << "bad reference";
    Surface image;
    std::string error;
    if (!ReadBmpFile(file.string(), image, error)) {
      ADD_FAILURE() << error;
      continue;
    }
    // Sizes must agree first, because the pixel loop indexes both surfaces with one counter.
    if (image.width != expected.width || image.height != expected.height) {
      ADD_FAILURE() << image.width << " x " << image.height << ", expected " << expected.width
                    << " x " << expected.height;
      continue;
    }
    // Exact, 16-bit files included: channels narrower than 8 bits are
    // scaled with rounding to nearest, which is what the references hold.
    for (size_t i = 0; i < image.pixels.size(); ++i) {
      if (image.pixels[i] != expected.pixels[i]) {
        ADD_FAILURE() << "pixel (" << i % image.width << ", " << i / image.width << ") is "
                      << std::hex << image.pixels[i] << ", expected " << expected.pixels[i];
        // One differing pixel per file is enough; a wrong decode could otherwise print thousands.
        break;
      }
    }
  }
}

// Questionable files may go either way; bad ones below are refused unless
// their damage is in a field the picture does not need.
TEST(BmpSuite, OtherFilesDecodeOrRefuseCleanly) {
  std::vector<fs::path> files = SuiteFiles("q");
  const std::vector<fs::path> bad = SuiteFiles("b");
  files.insert(files.end(), bad.begin(), bad.end());
  SKIP_WITHOUT_SUITE(files);
  const std::vector<std::string> decodable = {"badbitssize", "baddens1", "baddens2",
                                              "pal8badindex"};
  for (const fs::path& file : files) {
    const std::string name = file.stem().string();
    SCOPED_TRACE(file.string());
    // Filled beforehand so that a refusal has to clear it.
    Surface image(2, 2, kWhite);
    std::string error;
    if (ReadBmpFile(file.string(), image, error)) {
      EXPECT_GT(image.width, 0);
      EXPECT_GT(image.height, 0);
      EXPECT_EQ(image.pixels.size(),
                static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
      // Only files from the "b" group that are not in the list above must fail; for "q" files
      // either outcome is accepted.
      const bool mustRefuse = file.parent_path().filename() == "b" &&
                              std::find(decodable.begin(), decodable.end(), name) == decodable.end();
      EXPECT_FALSE(mustRefuse) << "decoded a broken file";
    } else {
      // Longer than the path plus ": " means that some reason follows the prefix tested on the
      // next line.
      EXPECT_GT(error.size(), file.string().size() + 2) << error;
      EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
      EXPECT_TRUE(image.empty());
    }
  }
}

TEST(BmpSuite, ReallyBigIsRefusedForTheRowsItLacks) {
  const fs::path file = SuiteDir() / "b" / "reallybig.bmp";
  // Tests for this one file, so an incomplete collection skips the test instead of failing it.
  if (!fs::exists(file)) GTEST_SKIP() << "bmpsuite not found at " << SuiteDir();
  Surface image;
  std::string error;
  EXPECT_FALSE(ReadBmpFile(file.string(), image, error));
  // The reason has to be the missing rows, not the dimensions: size alone is no ground for
  // refusing an uncompressed picture.
  EXPECT_NE(error.find("file is truncated"), std::string::npos) << error;
}

}  // namespace
}  // namespace velmora
