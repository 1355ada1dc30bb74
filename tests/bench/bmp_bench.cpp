// Start-up: the three sheets read and decoded, against a plain memcpy of
// the same file bytes. Each decoded sheet lands in fresh memory, as at
// start-up: large pixel blocks are mapped anew for every picture.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "render/bmp.h"
#include "render/software_canvas.h"

namespace velmora {
namespace {

// Three timings that take loading apart: the first opens, reads and decodes the sheets on every
// pass, the second decodes bytes already in memory, and the third only copies those bytes. The
// last two call SheetFiles before their timed loops, which keeps file reading out of their
// figures.
std::vector<std::vector<uint8_t>> SheetFiles() {
  std::vector<std::vector<uint8_t>> files;
  for (int32_t i = 0; i < kSheetCount; ++i) {
    const std::string path = std::string(VELMORA_BINARY_DIR) + "/" + InfoOf(static_cast<Sheet>(i)).fileName;
    std::vector<uint8_t> bytes;
    // A file that does not open still adds an empty entry, so entry i stays sheet i.
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
      uint8_t buffer[1 << 16];
      // Only the bytes read are appended, as the last block is usually short: 100,000 bytes arrive
      // as 65,536 and then 34,464.
      size_t got = 0;
      while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
      std::fclose(file);
    }
    files.push_back(std::move(bytes));
  }
  return files;
}

void BM_LoadSheetsFromFiles(benchmark::State& state) {
  for (auto _ : state) {
    // Built inside the loop, so each pass also times the canvas's construction and destruction.
    SoftwareCanvas canvas;
    if (!LoadSheets(canvas, VELMORA_BINARY_DIR).empty()) state.SkipWithError("the sheets are not built");
    benchmark::DoNotOptimize(canvas.sheet(Sheet::kScreen).pixels.data());
  }
}
BENCHMARK(BM_LoadSheetsFromFiles)->Unit(benchmark::kMillisecond);

void BM_DecodeSheets(benchmark::State& state) {
  const std::vector<std::vector<uint8_t>> files = SheetFiles();
  for (auto _ : state) {
    for (const std::vector<uint8_t>& bytes : files) {
      Surface image;
      std::string error;
      if (!DecodeBmp(bytes.data(), bytes.size(), image, error)) state.SkipWithError(error.c_str());
      benchmark::DoNotOptimize(image.pixels.data());
    }
  }
}
BENCHMARK(BM_DecodeSheets)->Unit(benchmark::kMillisecond);

void BM_SheetBytesMemcpyFloor(benchmark::State& state) {
  const std::vector<std::vector<uint8_t>> files = SheetFiles();
  for (auto _ : state) {
    for (const std::vector<uint8_t>& bytes : files) {
      // The vector zero-fills itself first, so the floor includes an allocation and that fill
      // besides the copy.
      std::vector<uint8_t> copy(bytes.size());
      std::memcpy(copy.data(), bytes.data(), bytes.size());
      benchmark::DoNotOptimize(copy.data());
    }
  }
}
BENCHMARK(BM_SheetBytesMemcpyFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
