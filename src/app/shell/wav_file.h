#pragma once
// Reading and writing the game's WAV files: RIFF with a PCM "fmt " chunk of
// the game's one format (sound_format.h) and a "data" chunk; other chunks
// are passed over. Anything else is refused with a reason, never guessed at:
// a sound that cannot be read stays silent.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// The longest sound the game takes: a minute.
constexpr size_t kMaxSoundSamples = static_cast<size_t>(60) * 24000;

// False with the reason in `error` when `bytes` are not such a file.
bool DecodeWav(const uint8_t* bytes, size_t size, std::vector<int16_t>& samples, std::string& error);
// The same for the file at the UTF-8 `path`; the reason does not repeat the path.
bool ReadWavFile(const std::string& path, std::vector<int16_t>& samples, std::string& error);

std::vector<uint8_t> EncodeWav(const int16_t* samples, size_t count);
// False with the reason when the file cannot be written whole.
bool WriteWavFile(const std::string& path, const std::vector<int16_t>& samples, std::string& error);

}  // namespace velmora
