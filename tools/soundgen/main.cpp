// soundgen <source dir> <output dir>: renders every NAME.txt of the source
// folder to NAME.wav in the output folder.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "soundgen/synth.h"

namespace fs = std::filesystem;

// Each source is read, rendered, encoded and written before the next is opened. The first failure
// ends the run with status 1 and leaves the files already written in place; wrong arguments give
// 2. A folder without sources is a success.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: soundgen <source dir> <output dir>\n");
    return 2;
  }
  std::vector<fs::path> sources;
  std::error_code failure;
  for (const auto& entry : fs::directory_iterator(argv[1], failure)) {
    if (entry.path().extension() == ".txt") sources.push_back(entry.path());
  }
  if (failure) {
    std::fprintf(stderr, "soundgen: cannot read %s: %s\n", argv[1], failure.message().c_str());
    return 1;
  }
  // Directory order is unspecified; sorting makes the order of work, and so the first failure
  // reported, repeatable.
  std::sort(sources.begin(), sources.end());
  for (const fs::path& source : sources) {
    std::ifstream in(source, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<int16_t> samples;
    std::string error;
    // After a failed read RenderSound is not called, so `error` is still empty and the message
    // becomes "cannot read".
    if (!in || !soundgen::RenderSound(text.str(), samples, error)) {
      std::fprintf(stderr, "soundgen: %s: %s\n", source.string().c_str(), error.empty() ? "cannot read" : error.c_str());
      return 1;
    }
    const fs::path target = fs::path(argv[2]) / source.stem().concat(".wav");
    const std::vector<uint8_t> bytes = soundgen::EncodeWav(samples);
    std::ofstream out(target, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then is still caught below.
    out.close();
    if (!out) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", target.string().c_str());
      return 1;
    }
  }
  return 0;
}
