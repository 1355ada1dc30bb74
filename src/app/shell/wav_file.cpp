/*
 * Turns WAV bytes into samples and back. Reading a file gathers it whole under a size limit and
 * hands it to the decoder, which walks the chunks until the samples are found; writing builds the
 * whole image in memory first. Failures return false with a short reason, and `samples` is touched
 * only once every check has passed.
 */
#include "app/shell/wav_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/shell/sound_format.h"
#include "base/open_file.h"

namespace velmora {
namespace {

// Puts the bytes together low byte first whatever the machine's own order. Each is widened before
// the shift, as a byte of 128 or more shifted by 24 would not fit a signed int.
uint32_t Read32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint32_t Read16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8; }

bool Fail(std::string& error, const char* reason) {
  error = reason;
  return false;
}

// The largest file worth reading: a minute of samples and room for chunks.
constexpr long kMaxFileBytes = static_cast<long>(kMaxSoundSamples * 2 + 65536);

}  // namespace

// The size is tested first, so an empty input with a null pointer is refused before any byte is
// looked at.
bool DecodeWav(const uint8_t* bytes, size_t size, std::vector<int16_t>& samples, std::string& error) {
  if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
    return Fail(error, "not a WAV file");
  }
  // Set only by a chunk that passed every format check, as a wrong one ends the decoding at once.
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= size) {
    const uint8_t* chunk = bytes + at;
    const size_t length = Read32(chunk + 4);
    // The loop condition keeps size - at - 8 from going below zero, and subtracting here avoids a
    // sum with `length` that could wrap.
    if (length > size - at - 8) return Fail(error, "a chunk runs past the end of the file");
    const uint8_t* body = chunk + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16) return Fail(error, "the format chunk is too short");
      if (Read16(body) != 1) return Fail(error, "not plain PCM");
      if (Read16(body + 2) != 1 || Read32(body + 4) != static_cast<uint32_t>(kSoundRate) ||
          Read16(body + 14) != 16 || Read16(body + 12) != 2) {
        return Fail(error, "not 16-bit mono at 24000 Hz");
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return Fail(error, "the samples come before their format");
      if (length % 2 != 0) return Fail(error, "the samples end in half a sample");
      if (length / 2 > kMaxSoundSamples) return Fail(error, "longer than a minute");
      samples.resize(length / 2);
      for (size_t i = 0; i < samples.size(); ++i) {
        // By way of 16 bits without a sign: the bytes FE FF give 0xFFFE, which becomes -2.
        samples[i] = static_cast<int16_t>(static_cast<uint16_t>(Read16(body + 2 * i)));
      }
      return true;
    }
    // A chunk of 3 bytes takes 8 + 3 + 1 = 12. If the last chunk lacks its padding, `at` passes
    // the end by one and the loop stops.
    at += 8 + length + (length & 1);  // chunks are padded to an even length
  }
  return Fail(error, haveFormat ? "no samples" : "no format");
}

bool ReadWavFile(const std::string& path, std::vector<int16_t>& samples, std::string& error) {
  std::FILE* file = OpenFile(path, "rb");
  if (file == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  std::vector<uint8_t> bytes;
  uint8_t buffer[16384];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + got);
    if (bytes.size() > static_cast<size_t>(kMaxFileBytes)) {
      std::fclose(file);
      return Fail(error, "too large for a sound");
    }
  }
  // fread gives 0 both at the end and on an error, so the stream is asked which it was, before it
  // is closed.
  const bool readError = std::ferror(file) != 0;
  std::fclose(file);
  if (readError) return Fail(error, "cannot be read");
  return DecodeWav(bytes.data(), bytes.size(), samples, error);
}

std::vector<uint8_t> EncodeWav(const int16_t* samples, size_t count) {
  // The 44 bytes are 12 for the RIFF header, 24 for the format chunk and 8 for the head of the
  // data chunk.
  std::vector<uint8_t> out(44 + 2 * count);
  uint8_t* at = out.data();
  auto put = [&at](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) *at++ = static_cast<uint8_t>(v >> (8 * i));
  };
  auto tag = [&at](const char* four) {
    std::memcpy(at, four, 4);
    at += 4;
  };
  const uint32_t dataBytes = static_cast<uint32_t>(count * 2);
  tag("RIFF");
  // The length leaves out the first 8 bytes: two samples make a file of 48 bytes and a 40 here.
  put(36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(static_cast<uint32_t>(kSoundRate), 4);
  put(static_cast<uint32_t>(kSoundRate) * 2, 4);
  put(2, 2);   // bytes a frame
  put(16, 2);  // bits a sample
  tag("data");
  put(dataBytes, 4);
  for (size_t i = 0; i < count; ++i) put(static_cast<uint16_t>(samples[i]), 2);
  return out;
}

bool WriteWavFile(const std::string& path, const std::vector<int16_t>& samples, std::string& error) {
  const std::vector<uint8_t> bytes = EncodeWav(samples.data(), samples.size());
  std::FILE* file = OpenFile(path, "wb");
  if (file == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose stands first so that the file is closed even after a short write; it can also fail
  // itself when the last buffered bytes go out.
  if (std::fclose(file) != 0 || !written) return Fail(error, "cannot be written whole");
  return true;
}

}  // namespace velmora
