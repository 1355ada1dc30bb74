// The stage reader must never read past the text or trip a sanitizer,
// whatever the text holds, and must read it exactly as the C library's
// fscanf(f, "%d", &cell) does, 200 times over.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "map/map.h"

namespace {

// What every cell holds before the read, so that a cell left alone shows.
constexpr int32_t kFill = 0x5A5A5A5A;

// The C library leaves a number beyond 32 bits undefined and ours
// saturates: a text with a digit run too long to fit is not compared.
bool MayExceed32Bits(const uint8_t* data, size_t size) {
  size_t significant = 0;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] < '0' || data[i] > '9') {
      significant = 0;
    } else if (significant > 0 || data[i] != '0') {
      if (++significant > 9) return true;
    }
  }
  return false;
}

void ReadWithFscanf(const uint8_t* data, size_t size, velmora::MAP& map) {
  if (size == 0) return;  // nothing to read: every read meets the end
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "r");
  if (file == nullptr) std::abort();
  for (int32_t& cell : map.cells) {
    int value = cell;
    if (std::fscanf(file, "%d", &value) == 1) cell = value;
  }
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmora::MAP map;
  for (int32_t& cell : map.cells) cell = kFill;
  velmora::ReadStageText(map, reinterpret_cast<const char*>(data), size);
  if (MayExceed32Bits(data, size)) return 0;

  velmora::MAP reference;
  for (int32_t& cell : reference.cells) cell = kFill;
  ReadWithFscanf(data, size, reference);
  for (int i = 0; i < velmora::kMapRows * velmora::kMapColumns; ++i) {
    if (map.cells[i] != reference.cells[i]) {
      std::fprintf(stderr, "cell %d: read as %d, fscanf reads %d\n", i, map.cells[i], reference.cells[i]);
      std::abort();
    }
  }
  return 0;
}
