#include "app/shell/script_file.h"

#include <gtest/gtest.h>

#include "testing/test_support.h"

namespace velmora {
namespace {

// Reads `path` keeping what the reader hands on: the lines rejoined, each
// with its break, and how many there were.
struct Taken {
  std::string text;
  int64_t lines = 0;
};
bool Read(const std::string& path, Taken& taken, std::string& error) {
  return ReadScriptLines(
      path,
      [&taken](std::string_view line) {
        taken.text.append(line);
        taken.text.push_back('\n');
        ++taken.lines;
        return true;
      },
      error);
}

TEST(ScriptFileTest, ReadsUpToTheBoundsAndRefusesPastThemNamingTheLine) {
  const std::string longest(kMaxScriptLineBytes, '#');
  std::string largest;
  while (largest.size() + 5 <= kMaxScriptBytes) largest += "tick\n";
  largest.append(kMaxScriptBytes - largest.size(), '\n');  // 3355444 lines
  const struct {
    const char* name;
    std::string text;
    const char* error;  // nullptr: read whole
    int64_t lines;      // handed on before the bound, when refused
  } cases[] = {
      {"longest-line.txt", "tick\n" + longest + "\nstate\n", nullptr, 0},
      {"largest.txt", largest, nullptr, 0},
      {"no-last-break.txt", "tick\nstate", nullptr, 0},
      {"line-too-long.txt", "tick\n\n" + longest + "#\n", ":3: the line is longer than 65536 bytes", 2},
      // A carriage return before the break is no part of the line: the
      // same bound with Windows line ends.
      {"longest-line-crlf.txt", "tick\r\n" + longest + "\r\nstate\r\n", nullptr, 0},
      {"longest-line-cr-at-end.txt", "tick\r\n" + longest + "\r", nullptr, 0},
      {"line-too-long-crlf.txt", "tick\r\n" + longest + "#\r\n", ":2: the line is longer than 65536 bytes", 1},
      {"line-too-long-cr-inside.txt", "tick\r\n" + longest + "\rx\n", ":2: the line is longer than 65536 bytes", 1},
      {"too-large.txt", largest + "x", ":3355445: the script is larger than 16777216 bytes", 3355444},
      {"too-large-by-a-break.txt", largest + "\n", ":3355445: the script is larger", 3355444},
  };
  for (const auto& c : cases) {
    const std::string path = testing::WriteScratchFile(c.name, c.text);
    Taken taken;
    std::string error;
    const bool read = Read(path, taken, error);
    if (c.error == nullptr) {
      EXPECT_TRUE(read) << c.name << ": " << error;
      const std::string whole = c.text.back() == '\n' ? c.text : c.text + "\n";
      EXPECT_EQ(taken.text.size(), whole.size()) << c.name;
      EXPECT_TRUE(taken.text == whole) << c.name;
    } else {
      EXPECT_FALSE(read) << c.name;
      EXPECT_EQ(error.rfind(path + c.error, 0), 0u) << c.name << ": " << error;
      EXPECT_EQ(taken.lines, c.lines) << c.name;
    }
  }
}

// A taker that wants no more (a bad line) does not stop the bounds from
// being checked: past them is still the error, as the whole file decides it.
TEST(ScriptFileTest, TheBoundsAreCheckedAfterTheTakerStops) {
  const std::string path = testing::WriteScratchFile(
      "bad-then-long.txt", "bogus\nstate\n" + std::string(kMaxScriptLineBytes + 1, '#') + "\n");
  int64_t taken = 0;
  std::string error;
  EXPECT_FALSE(ReadScriptLines(
      path,
      [&taken](std::string_view) {
        ++taken;
        return false;
      },
      error));
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(error, path + ":3: the line is longer than 65536 bytes, the most a script line may be");
}

TEST(ScriptFileTest, AnEndlessInputEndsAtItsFirstLongLine) {
  Taken taken;
  std::string error;
  EXPECT_FALSE(Read("/dev/zero", taken, error));
  EXPECT_EQ(error, "/dev/zero:1: the line is longer than 65536 bytes, the most a script line may be");
}

TEST(ScriptFileTest, AMissingFileIsNamedWithTheReason) {
  Taken taken;
  std::string error;
  EXPECT_FALSE(Read(testing::ScratchDir() + "/none.txt", taken, error));
  EXPECT_NE(error.find("none.txt: No such file or directory"), std::string::npos) << error;
}

}  // namespace
}  // namespace velmora
