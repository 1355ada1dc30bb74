// The stage reader must never read past the text or trip a sanitizer,
// whatever the text holds.
#include <cstddef>
#include <cstdint>

#include "map/map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmora::MAP map;
  velmora::ReadStageText(map, reinterpret_cast<const char*>(data), size);
  return 0;
}
