/*
 * Checks ReadScriptFile against real files on both sides of its two bounds, then against a device
 * that never ends and a path that does not exist. Each refusal is checked by its message as well
 * as by the false result.
 */
#include "app/script_file.h"

#include <gtest/gtest.h>

#include "testing/test_support.h"

namespace velmora {
namespace {

TEST(ScriptFileTest, ReadsUpToTheBoundsAndRefusesPastThemNamingTheLine) {
  const std::string longest(kMaxScriptLineBytes, '#');
  std::string largest;
  while (largest.size() + 5 <= kMaxScriptBytes) largest += "tick\n";
  largest.append(kMaxScriptBytes - largest.size(), '\n');  // 3355444 lines
  const struct {
    const char* name;
    std::string text;
    const char* error;  // nullptr: read whole
  } cases[] = {
      {"longest-line.txt", "tick\n" + longest + "\nstate\n", nullptr},
      {"largest.txt", largest, nullptr},
      {"line-too-long.txt", "tick\n\n" + longest + "#\n", ":3: the line is longer than 65536 bytes"},
      {"too-large.txt", largest + "x", ":3355445: the script is larger than 16777216 bytes"},
      {"too-large-by-a-break.txt", largest + "\n", ":3355445: the script is larger"},
  };
  for (const auto& c : cases) {
    const std::string path = testing::WriteScratchFile(c.name, c.text);
    std::string text;
    std::string error;
    const bool read = ReadScriptFile(path, text, error);
    if (c.error == nullptr) {
      EXPECT_TRUE(read) << c.name << ": " << error;
      EXPECT_EQ(text.size(), c.text.size()) << c.name;
      // Compared inside EXPECT_TRUE, so a mismatch does not print up to 16 MiB of text.
      EXPECT_TRUE(text == c.text) << c.name;
    } else {
      EXPECT_FALSE(read) << c.name;
      // rfind from position 0 matches only at the start, so a case may give just the beginning of
      // its message.
      EXPECT_EQ(error.rfind(path + c.error, 0), 0u) << c.name << ": " << error;
      EXPECT_TRUE(text.empty()) << c.name;
    }
  }
}

TEST(ScriptFileTest, AnEndlessInputEndsAtItsFirstLongLine) {
  std::string text;
  std::string error;
  EXPECT_FALSE(ReadScriptFile("/dev/zero", text, error));
  EXPECT_EQ(error, "/dev/zero:1: the line is longer than 65536 bytes, the most a script line may be");
}

TEST(ScriptFileTest, AMissingFileIsNamedWithTheReason) {
  std::string text;
  std::string error;
  EXPECT_FALSE(ReadScriptFile(testing::ScratchDir() + "/none.txt", text, error));
  EXPECT_NE(error.find("none.txt: No such file or directory"), std::string::npos) << error;
}

}  // namespace
}  // namespace velmora
