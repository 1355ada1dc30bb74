#pragma once
// The stage: 20 x 10 cells of 32 pixels, read from a text file of 200
// decimal integers. A cell is open floor only when its value is exactly 0.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/fields.h"

namespace velmora {

class Canvas;

constexpr int32_t kMapColumns = 20;
constexpr int32_t kMapRows = 10;
constexpr int32_t kCellSize = 32;
constexpr const char* kStageFile = "map1.txt";

struct MAP {
  int32_t cells[kMapRows * kMapColumns] = {};  // row-major: row * 20 + col

  // The state line writes the map as the array of its cells.
  static constexpr auto Fields() { return std::make_tuple(Field("cells", &MAP::cells)); }
};
static_assert(ListsEveryField<MAP>(), "a MAP field is missing from MAP::Fields");

// Why a stage file could not be read: the path and the system's reason.
struct StageFailure {
  std::string path;
  std::string reason;
};

// Reads `path` into `map` the way "%d" conversions would, cell by cell in
// file order; cells that are never reached keep their values. Returns false
// (and fills `failure`) only when the file cannot be opened or read as a file.
bool LoadMap(MAP& map, const std::string& path, StageFailure& failure);

// The same reading over text already in memory.
void ReadStageText(MAP& map, const char* text, size_t size);

// The value of the cell under a pixel; divisions truncate toward zero, and a
// point outside the 20 x 10 grid reads as 1 (blocked).
int32_t CellAt(const MAP& map, int32_t px, int32_t py);

// Wall tiles for 1, floor tiles for 0, nothing for any other value; the
// caller has selected the hero sheet.
void DrawMap(const MAP& map, Canvas& canvas);

}  // namespace velmora
