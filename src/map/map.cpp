#include "map/map.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include "base/open_file.h"
#include "render/canvas.h"
#include "sheets/layout.h"

namespace velmora {
namespace {

bool IsBlank(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Reads up to 200 integers as successive "%d" conversions would: blanks are
// skipped, then an optional sign and digits. A sign with no digit after it is
// taken and the read fails, so its cell keeps its value and the next read
// starts right after the sign (at a second sign, a blank, or whatever follows).
// A character that cannot start a number (or the end of the input) stops that
// read and every later one, so the remaining cells keep their values. Values
// beyond 32 bits saturate.
template <typename Source>
void ReadCells(MAP& map, Source& source) {
  int c = source.Next();
  for (int32_t& cell : map.cells) {
    while (IsBlank(c)) c = source.Next();
    bool negative = false;
    if (c == '+' || c == '-') {
      negative = c == '-';
      c = source.Next();
      if (!IsDigit(c)) continue;
    }
    if (!IsDigit(c)) return;
    int64_t magnitude = 0;
    const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                   : std::numeric_limits<int32_t>::max();
    while (IsDigit(c)) {
      magnitude = magnitude * 10 + (c - '0');
      if (magnitude > limit) magnitude = limit;
      c = source.Next();
    }
    cell = static_cast<int32_t>(negative ? -magnitude : magnitude);
  }
}

struct FileSource {
  std::FILE* file;
  int Next() { return std::getc(file); }
};

struct TextSource {
  const char* text;
  size_t size;
  size_t at = 0;
  int Next() { return at < size ? static_cast<unsigned char>(text[at++]) : EOF; }
};

}  // namespace

bool LoadMap(MAP& map, const std::string& path, StageFailure& failure) {
  std::string why;
  std::FILE* file = OpenRegularFile(path, "r", why);
  if (file == nullptr) {
    failure = {path, why};
    return false;
  }
  // A directory opens on some systems and fails only at the first read.
  errno = 0;
  const int first = std::getc(file);
  if (first == EOF && std::ferror(file)) {
    const int error = errno != 0 ? errno : EIO;
    std::fclose(file);
    failure = {path, std::strerror(error)};
    return false;
  }
  std::ungetc(first, file);
  FileSource source{file};
  ReadCells(map, source);
  std::fclose(file);
  return true;
}

void ReadStageText(MAP& map, const char* text, size_t size) {
  TextSource source{text, size};
  ReadCells(map, source);
}

int32_t CellAt(const MAP& map, int32_t px, int32_t py) {
  const int32_t col = px / kCellSize;
  const int32_t row = py / kCellSize;
  if (col < 0 || col >= kMapColumns || row < 0 || row >= kMapRows) return 1;
  return map.cells[row * kMapColumns + col];
}

namespace {

using Cells = decltype(MAP::cells);

size_t PlaceTiles(const Cells& cells, RunDraw* tiles) {
  static const RunDraw kWallAtCorner = PlaceRect(sheet::kWall, 0, 0);
  static const RunDraw kFloorAtCorner = PlaceRect(sheet::kFloor, 0, 0);
  size_t count = 0;
  for (int32_t col = 0; col < kMapColumns; ++col) {
    for (int32_t row = 0; row < kMapRows; ++row) {
      const int32_t value = cells[row * kMapColumns + col];
      if (value != 0 && value != 1) continue;
      RunDraw& tile = tiles[count++];
      tile = value == 1 ? kWallAtCorner : kFloorAtCorner;
      tile.destX = col * kCellSize;
      tile.destY = row * kCellSize;
    }
  }
  return count;
}
static_assert(kMapRows * kMapColumns <= kMaxBuiltRunDraws, "a tile for every cell fits in one run");

}  // namespace

// The tiles go to the canvas as one run built from the cells: from one
// frame to the next they are nearly always the same, and a canvas that
// remembers the last frame tells so from the cells alone.
void DrawMap(const MAP& map, Canvas& canvas) { DrawRunFrom<Cells, PlaceTiles>(canvas, map.cells); }

}  // namespace velmora
