/*
 * Checks how a stage of 200 cells, ten rows of twenty, is read, looked up by pixel and drawn. Each
 * reading case sends one text through LoadMap as a file and through ReadStageText from memory, and
 * where the numbers fit in 32 bits through the C library's fscanf as well, so the expected cells
 * are held against an independent reader. Lookup and drawing work on maps filled in by hand, with
 * drawing judged by the calls a DrawLog records.
 */
#include "map/map.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "testing/test_support.h"

namespace velmora {
namespace {

using testing::DrawLog;
using testing::Opaque;
using testing::WriteScratchFile;

// The separator follows the last number too, so Numbers(5, 3, ",") gives "5,6,7,"; text appended
// afterwards needs no separator of its own.
std::string Numbers(int first, int count, const char* separator) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += std::to_string(first + i);
    text += separator;
  }
  return text;
}

// A known starting value tells cells that a read skipped from cells it wrote.
MAP Prefilled(int32_t value) {
  MAP map;
  for (int32_t& cell : map.cells) cell = value;
  return map;
}

struct StageCase {
  const char* name;
  std::string text;
  int32_t fill;                  // what every cell holds before the read
  std::vector<int32_t> expected; // the cells after it, in flat order
  // The C library's reading of a number beyond 32 bits is undefined; ours
  // saturates, so those cases are not held against fscanf.
  bool beyond32Bits = false;
};

std::vector<int32_t> Sequence(int first, int count) {
  std::vector<int32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(first + i);
  return values;
}

// Padded({1, 2}, 9) is 1, 2 and then 198 nines, the picture of a read that stopped after two
// numbers. A list longer than 200 would be cut.
std::vector<int32_t> Padded(std::vector<int32_t> values, int32_t fill) {
  values.resize(200, fill);
  return values;
}

std::string TenLinesOfTwenty() {
  std::string text;
  for (int row = 0; row < 10; ++row) text += Numbers(row * 20, 20, " ") + "\n";
  return text;
}

std::vector<int32_t> Cells(const MAP& map) { return std::vector<int32_t>(map.cells, map.cells + 200); }

// The stage file read by the C library itself: 200 fscanf(f, "%d", ...)
// calls, their results ignored.
std::vector<int32_t> ReadWithFscanf(const std::string& path, int32_t fill) {
  MAP map = Prefilled(fill);
  std::FILE* file = std::fopen(path.c_str(), "r");
  // An empty result can't equal the 200 expected cells, so a file that fails to open fails the
  // comparison.
  if (file == nullptr) return {};
  for (int32_t& cell : map.cells) {
    int value = cell;
    // A failed match leaves the offending character unread, so a comma fails every later call,
    // while a lone sign is consumed. With "1 +- 2" over nines, the second call takes the plus, the
    // third the minus, and the fourth reads 2: cells 1, 9, 9, 2.
    if (std::fscanf(file, "%d", &value) == 1) cell = value;
  }
  std::fclose(file);
  return Cells(map);
}

TEST(LoadMapTest, ReadsNumbersTheWayFscanfDoes) {
  const std::vector<StageCase> cases = {
      {"ten lines of twenty", TenLinesOfTwenty(), 0, Sequence(0, 200)},
      {"all on one line", Numbers(0, 200, " "), 0, Sequence(0, 200)},
      {"tabs and CRLF", Numbers(0, 200, "\t\r\n"), 0, Sequence(0, 200)},
      {"vertical tab and form feed", Numbers(0, 200, "\v\f"), 0, Sequence(0, 200)},
      {"extra numbers ignored", Numbers(0, 250, " "), 0, Sequence(0, 200)},
      {"150 numbers leave the rest", Numbers(1, 150, " "), 0, Padded(Sequence(1, 150), 0)},
      {"comma stops every later read", "1 2,3 4", 9, Padded({1, 2}, 9)},
      // A sign can start a number: alone it fails its read, keeps its cell,
      // and the next read goes on right after it.
      {"lone sign", "1 - 2", 9, Padded({1, 9, 2}, 9)},
      {"two lone signs", "1 +- 2", 9, Padded({1, 9, 9, 2}, 9)},
      {"a sign before a signed number", "1 --2 3", 9, Padded({1, 9, -2, 3}, 9)},
      {"a sign before a line break", "7 +\n8", 9, Padded({7, 9, 8}, 9)},
      {"a sign before a letter", "1 -a 2", 9, Padded({1}, 9)},
      {"a sign at the end of the file", "1 -", 9, Padded({1}, 9)},
      {"a sign before a comma", "4 +, 5", 9, Padded({4}, 9)},
      {"signs are read", "-7 +8 2", 0, Padded({-7, 8, 2}, 0)},
      {"leading zeros", "007 -0 +00", 9, Padded({7, 0, 0}, 9)},
      {"the 32-bit limits", "2147483647 -2147483648", 0, Padded({2147483647, -2147483647 - 1}, 0)},
      {"huge numbers saturate", "99999999999 -99999999999 2147483648 -2147483649", 0,
       Padded({2147483647, -2147483647 - 1, 2147483647, -2147483647 - 1}, 0), true},
      // Not glibc's fscanf, which keeps the low 32 bits (1): saturated.
      {"past 2^32 saturates too", "4294967297 -4294967297", 0, Padded({2147483647, -2147483647 - 1}, 0), true},
      {"empty file", "", 4, Padded({}, 4)},
      {"digits run into a letter", "12ab 3", 0, Padded({12}, 0)},
      {"a byte outside ASCII stops", "3 \xA0 4", 9, Padded({3}, 9)},
  };
  for (const StageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteScratchFile("map1.txt", c.text);
    MAP map = Prefilled(c.fill);
    StageFailure failure;
    // Loading succeeds even for an empty file or one that stops at a comma; only the cells show
    // how far it got.
    ASSERT_TRUE(LoadMap(map, path, failure));
    EXPECT_EQ(Cells(map), c.expected);

    // A fresh map, since cells already set by LoadMap would hide a number that ReadStageText
    // missed.
    MAP fromText = Prefilled(c.fill);
    ReadStageText(fromText, c.text.data(), c.text.size());
    EXPECT_EQ(Cells(fromText), c.expected);

    if (!c.beyond32Bits) {
      EXPECT_EQ(ReadWithFscanf(path, c.fill), c.expected) << "the C library reads it otherwise";
    }
  }
}

TEST(LoadMapTest, StoresValuesOtherThanZeroAndOne) {
  std::string text = Numbers(0, 200, " ");
  MAP map;
  const std::string odd = "2 -7 " + std::string(text);
  ReadStageText(map, odd.data(), odd.size());
  EXPECT_EQ(map.cells[0], 2);
  EXPECT_EQ(map.cells[1], -7);
  EXPECT_EQ(map.cells[2], 0);
}

TEST(LoadMapTest, UnopenableFilesFailWithTheSystemsReason) {
  MAP map = Prefilled(3);
  StageFailure failure;

  EXPECT_FALSE(LoadMap(map, testing::ScratchDir() + "/no-such-map.txt", failure));
  EXPECT_EQ(failure.path, testing::ScratchDir() + "/no-such-map.txt");
  EXPECT_EQ(failure.reason, "No such file or directory");

  const std::string dir = testing::ScratchDir() + "/a-directory";
  // The directory must not exist beforehand, or mkdir returns -1 and the test stops here.
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  EXPECT_FALSE(LoadMap(map, dir, failure));
  EXPECT_EQ(failure.reason, "Is a directory");

  EXPECT_EQ(map.cells[0], 3) << "a failed load leaves the cells alone";
}

TEST(CellAtTest, TruncatesTowardZeroAndBlocksOutsideTheGrid) {
  const MAP map = Prefilled(0);
  MAP numbered;
  // Values from 1000 up reveal which index was read and can't be confused with the 1 returned
  // outside the grid.
  for (int i = 0; i < 200; ++i) numbered.cells[i] = 1000 + i;
  struct PointCase {
    int32_t px, py, expected;
  };
  // Dividing by 32 toward zero puts -31 in column 0 but -32 in column -1, which is outside. Pixel
  // (639, 319) is column 19, row 9: index 9 * 20 + 19 = 199, hence 1199.
  const PointCase cases[] = {
      {0, 0, 1000},      {31, 31, 1000},   {32, 0, 1001},    {639, 319, 1199},
      {-1, -1, 1000},    {-31, 5, 1000},   {0, -31, 1000},   {640, 0, 1},
      {-32, 0, 1},       {0, 320, 1},      {0, -32, 1},      {639, 320, 1},
      {2147483647, 0, 1}, {-2147483647 - 1, -2147483647 - 1, 1}, {320, 160, 1000 + 5 * 20 + 10},
  };
  for (const PointCase& c : cases) {
    EXPECT_EQ(CellAt(numbered, c.px, c.py), c.expected) << "at (" << c.px << ", " << c.py << ")";
  }
  // Pixel (700, 100) is column 21, row 3. Its flat index, 81, is still inside the array and holds
  // 0, so only a check on the column itself gives 1.
  EXPECT_EQ(CellAt(map, 700, 100), 1) << "column 21 must not read row 1 of the next row";
}

TEST(DrawMapTest, WallsAndFloorsAreTiledAndOtherValuesLeftUndrawn) {
  MAP map = Prefilled(0);
  map.cells[0] = 1;
  map.cells[21] = 2;       // col 1, row 1
  map.cells[199] = -7;     // col 19, row 9
  DrawLog log;
  // DrawMap is given no sheet, yet the expected calls name this one: it draws from whichever sheet
  // is selected beforehand.
  log.SelectSheet(Sheet::kHero);
  log.clear();
  DrawMap(map, log);
  // 200 cells less the two with other values. It has to hold before the first two calls are
  // indexed.
  ASSERT_EQ(log.calls.size(), 198u);
  EXPECT_EQ(log.calls[0], Opaque(Sheet::kHero, {0, 0, 32, 32, 192, 0}));
  // The second tile lies below the first, not beside it, so drawing goes down a column first. This
  // cell holds 0 and takes its picture from (192, 32), where the 1 above took (192, 0).
  EXPECT_EQ(log.calls[1], Opaque(Sheet::kHero, {0, 32, 32, 32, 192, 32}));
  for (const auto& call : log.calls) {
    EXPECT_FALSE(call.args[0] == 32 && call.args[1] == 32) << "value 2 draws no tile";
    EXPECT_FALSE(call.args[0] == 608 && call.args[1] == 288) << "value -7 draws no tile";
  }
}

}  // namespace
}  // namespace velmora
