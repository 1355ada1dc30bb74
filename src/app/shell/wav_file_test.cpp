/*
 * Checks the WAV code against one small file spelled out by hand: the encoder has to produce it
 * exactly, and the decoder has to read it, alone and with a foreign chunk put in. Single changed
 * bytes and cut lengths then show what is refused, and a round trip through a real file covers
 * reading and writing on disk.
 */
#include "app/shell/wav_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/test_support.h"

namespace velmora {
namespace {

using Bytes = std::vector<uint8_t>;

// A WAV file of the game's format, byte by byte, with two samples: 1 and -2.
Bytes TwoSamples() {
  // Offsets the tests below rely on: format chunk at 12 with its fields from 20, data chunk at 36,
  // its length at 40, samples from 44 to 48.
  return {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E',
          'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0, 0xC0, 0x5D, 0, 0,  // PCM, mono, 24000
          0x80, 0xBB, 0, 0, 2, 0, 16, 0,                                  // 48000 bytes/s, 2, 16 bits
          'd', 'a', 't', 'a', 4, 0, 0, 0, 1, 0, 0xFE, 0xFF};
}

TEST(WavFile, WritesTheGamesFormatByteForByte) {
  const int16_t samples[] = {1, -2};
  EXPECT_EQ(EncodeWav(samples, 2), TwoSamples());
}

TEST(WavFile, ReadsItsFormatPassingOverOtherChunks) {
  std::vector<int16_t> samples;
  std::string error;
  Bytes bytes = TwoSamples();
  ASSERT_TRUE(DecodeWav(bytes.data(), bytes.size(), samples, error)) << error;
  EXPECT_EQ(samples, (std::vector<int16_t>{1, -2}));

  // A list chunk of odd length (padded) before the samples, as editors write.
  Bytes withList(bytes.begin(), bytes.begin() + 36);
  // Length 3 and one byte of padding, 12 bytes in all. A reader that skipped only 11 would miss
  // the data chunk's name by one byte.
  const Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  withList.insert(withList.end(), list.begin(), list.end());
  withList.insert(withList.end(), bytes.begin() + 36, bytes.end());
  // `samples` still holds the first result, so this also shows that decoding replaces what was
  // there and does not add to it.
  ASSERT_TRUE(DecodeWav(withList.data(), withList.size(), samples, error)) << error;
  EXPECT_EQ(samples, (std::vector<int16_t>{1, -2}));
}

TEST(WavFile, RefusesWhatIsNotItsFormatWithAReason) {
  const struct {
    size_t at;
    uint8_t value;
    const char* reason;
  } changes[] = {
      {0, 'X', "not a WAV file"},
      {8, 'X', "not a WAV file"},
      {20, 3, "not plain PCM"},                // float samples
      {22, 2, "not 16-bit mono at 24000 Hz"},  // stereo
      {24, 0x44, "not 16-bit mono at 24000 Hz"},  // 22 340 Hz
      {34, 8, "not 16-bit mono at 24000 Hz"},  // 8 bits
      {40, 3, "the samples end in half a sample"},
      {40, 200, "a chunk runs past the end of the file"},
      {12, 'x', "the samples come before their format"},  // the format chunk under another name
      {36, 'x', "no samples"},
      {16, 200, "a chunk runs past the end of the file"},
  };
  // One byte is changed at a time. A data length of 3 still fits the 4 bytes left, so it gets as
  // far as the odd length check, while 200 is stopped by the bounds check.
  for (const auto& change : changes) {
    Bytes bytes = TwoSamples();
    bytes[change.at] = change.value;
    std::vector<int16_t> samples;
    std::string error;
    EXPECT_FALSE(DecodeWav(bytes.data(), bytes.size(), samples, error)) << change.at;
    EXPECT_EQ(error, change.reason) << "byte " << change.at;
  }
  // The first two are shorter than the 12 byte header. At 30 the format chunk claims 16 bytes and
  // only 10 are left.
  for (size_t size : {size_t{0}, size_t{11}, size_t{30}}) {
    Bytes bytes = TwoSamples();
    std::vector<int16_t> samples;
    std::string error;
    EXPECT_FALSE(DecodeWav(bytes.data(), size, samples, error)) << size;
  }
}

TEST(WavFile, AFileWrittenReadsBackAndAMissingOneSaysWhy) {
  const std::string path = testing::ScratchDir() + "/round.wav";
  std::string error;
  // Holds both ends of the 16-bit range, where a slip in the sign would show.
  const std::vector<int16_t> written = {0, 32767, -32768, 5};
  ASSERT_TRUE(WriteWavFile(path, written, error)) << error;
  std::vector<int16_t> read;
  ASSERT_TRUE(ReadWavFile(path, read, error)) << error;
  EXPECT_EQ(read, written);
  EXPECT_FALSE(ReadWavFile(testing::ScratchDir() + "/none.wav", read, error));
  EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
}  // namespace velmora
