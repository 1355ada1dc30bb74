/*
 * Checks the contract of ParseScript: script text goes in, and either a Script comes out or the
 * call returns false with one message and an empty Script. Commands are read back by index, with
 * their arguments fetched through Count, Text and Values on the Script that holds them. The
 * refusals compare whole messages, so a change of wording in the parser has to be made here too.
 * The remaining tests cover input close to the refused forms and the length limit on quoted words.
 */
#include "app/shell/script.h"

#include <gtest/gtest.h>

#include "app/shell/printable.h"

namespace velmora {
namespace {

using Kind = ScriptCommand::Kind;

// Comments and blank lines yield no command but still count as lines, so the indexes below run
// over the 15 commands while `line` refers to the text. The counts are 1 for the bare tick, then
// 5, 3 and 99999991, which add up to 100000000; raising one of them makes the whole script fail.
TEST(ScriptTest, ParsesEveryCommandForm) {
  const std::string text =
      "# a comment line\n"
      "\n"
      "tick\r\n"
      "  tick 0005   # five\n"
      "timer\t3\n"
      "paint 99999991\n"  // all the counts together: exactly the limit
      "down space\n"
      "up Z\n"
      "down 7\n"
      "down 05\n"
      "down 255\n"
      "clock 9223372036854775807\n"
      "state\n"
      "restart  # a new game\n"
      "frame out dir/f 1.bmp  \n"
      "expect player.box -1 0 02 3\n"
      "expect scene -0\n";
  Script commands;
  std::string error;
  ASSERT_TRUE(ParseScript("s.txt", text, commands, error)) << error;
  // Stops the test on a wrong size, because the lines below index up to 14 without a check of
  // their own.
  ASSERT_EQ(commands.size(), 15u);
  EXPECT_EQ(commands[0].kind, Kind::kTick);
  EXPECT_EQ(commands.Count(commands[0]), 1);
  EXPECT_EQ(commands[0].line, 3u);
  EXPECT_EQ(commands.Count(commands[1]), 5);
  EXPECT_EQ(commands[2].kind, Kind::kTimer);
  EXPECT_EQ(commands.Count(commands[2]), 3);
  EXPECT_EQ(commands[3].kind, Kind::kPaint);
  EXPECT_EQ(commands[4].key, 32u);
  EXPECT_EQ(commands[5].kind, Kind::kUp);
  EXPECT_EQ(commands[5].key, 90u);
  // A single digit names the key with that character, so 7 gives 55, the code of '7'. With two or
  // more digits the word is the key code itself, as 05 gives 5 on the next line.
  EXPECT_EQ(commands[6].key, 55u);
  EXPECT_EQ(commands[7].key, 5u);
  EXPECT_EQ(commands[8].key, 255u);
  // The clock's number is not part of the shared limit on counts, or this value would break it at
  // once.
  EXPECT_EQ(commands.Count(commands[9]), INT64_MAX);
  EXPECT_EQ(commands[10].kind, Kind::kState);
  EXPECT_EQ(commands[11].kind, Kind::kRestart);
  EXPECT_EQ(commands[11].line, 14u);
  // The path runs to the end of the line: the blank inside it is kept, the two after it are
  // dropped.
  EXPECT_EQ(commands.Text(commands[12]), "out dir/f 1.bmp");
  EXPECT_EQ(commands.Text(commands[13]), "player.box");
  std::vector<int64_t> values;
  commands.Values(commands[13], values);
  // Leading zeros do not make a number octal or wrong: 02 reads as 2.
  EXPECT_EQ(values, (std::vector<int64_t>{-1, 0, 2, 3}));
  // The vector still holds the four numbers of the box, so this also checks that Values replaces
  // what it finds instead of appending.
  commands.Values(commands[14], values);
  EXPECT_EQ(values, (std::vector<int64_t>{0}));
}

TEST(ScriptTest, RefusesBadLinesNamingFileAndLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"tick 0\n", "s.txt:1: count must be a whole number from 1 to 100000000, got '0'"},
      {"state\ntick 100000001\n", "s.txt:2: count must be a whole number from 1 to 100000000, got '100000001'"},
      {"tick +5\n", "s.txt:1: count must be a whole number from 1 to 100000000, got '+5'"},
      {"tick 5 6\n", "s.txt:1: 'tick' takes 1 argument, got 2"},
      {"Tick\n", "s.txt:1: unknown command 'Tick'"},
      {"state now\n", "s.txt:1: 'state' takes no argument, got 1"},
      {"restart 1\n", "s.txt:1: 'restart' takes no argument, got 1"},
      {"Restart\n", "s.txt:1: unknown command 'Restart'"},
      {"down\n", "s.txt:1: 'down' needs a key"},
      {"down F1\n", "s.txt:1: unknown key 'F1'"},
      {"down 256\n", "s.txt:1: unknown key '256'"},
      {"up A B\n", "s.txt:1: 'up' takes 1 argument, got 2"},
      {"clock --1\n",
       "s.txt:1: seconds must be a whole number from -9223372036854775808 to 9223372036854775807, got '--1'"},
      {"clock 9223372036854775808\n",
       "s.txt:1: seconds must be a whole number from -9223372036854775808 to 9223372036854775807, got "
       "'9223372036854775808'"},
      {"clock -9223372036854775809\n",
       "s.txt:1: seconds must be a whole number from -9223372036854775808 to 9223372036854775807, got "
       "'-9223372036854775809'"},
      {"clock +5\n",
       "s.txt:1: seconds must be a whole number from -9223372036854775808 to 9223372036854775807, got '+5'"},
      // A byte-order mark is skipped at the very start of the file only.
      {"state\n\xEF\xBB\xBFtick\n", "s.txt:2: unknown command '\xEF\xBB\xBFtick'"},
      // Frames are written only inside the working folder, the same on every system.
      {"frame /tmp/x.bmp\n", "s.txt:1: the frame path '/tmp/x.bmp' is absolute; frames are written inside the working folder"},
      {"frame ../x.bmp\n", "s.txt:1: the frame path '../x.bmp' leaves the working folder ('..')"},
      {"frame out/../../x.bmp\n", "s.txt:1: the frame path 'out/../../x.bmp' leaves the working folder ('..')"},
      {"frame out/..\n", "s.txt:1: the frame path 'out/..' leaves the working folder ('..')"},
      {"frame ..\\x.bmp\n", "s.txt:1: the frame path '..\\\\x.bmp' leaves the working folder ('..')"},
      {"frame \\\\server\\x.bmp\n", "s.txt:1: the frame path '\\\\\\\\server\\\\x.bmp' is absolute; frames are written inside the working folder"},
      {"frame C:x.bmp\n", "s.txt:1: the frame path 'C:x.bmp' holds ':' (a drive or a stream on Windows)"},
      {"frame x.bmp:hidden\n", "s.txt:1: the frame path 'x.bmp:hidden' holds ':' (a drive or a stream on Windows)"},
      {"frame nul\n", "s.txt:1: the frame path 'nul' names a device"},
      {"frame out/Con.bmp\n", "s.txt:1: the frame path 'out/Con.bmp' names a device"},
      {"frame com1 .txt\n", "s.txt:1: the frame path 'com1 .txt' names a device"},
      {"frame LPT9\n", "s.txt:1: the frame path 'LPT9' names a device"},
      {"frame out/\n", "s.txt:1: the frame path 'out/' names a folder, not a file"},
      {"frame out\\\n", "s.txt:1: the frame path 'out\\\\' names a folder, not a file"},
      {"frame .\n", "s.txt:1: the frame path '.' names a folder, not a file"},
      {"frame out/.\n", "s.txt:1: the frame path 'out/.' names a folder, not a file"},
      {"frame\n", "s.txt:1: 'frame' needs a path"},
      {"frame # no path\n", "s.txt:1: 'frame' needs a path"},
      {"expect scene\n", "s.txt:1: 'expect' needs a field and its value"},
      {"expect scene 1 2\n", "s.txt:1: 'expect' takes one value, or the four numbers of a box"},
      {"expect scene x\n", "s.txt:1: expected a whole number, got 'x'"},
      {"expect scene --1\n", "s.txt:1: expected a whole number, got '--1'"},
      {"tick 60000000\ntimer 30000000\npaint 10000001\n",
       "s.txt:3: the script's tick, timer and paint counts add up to more than 100000000"},
      // What the script holds is shown escaped: it must not act on a terminal.
      {"\033]0;owned\007\033[2J\n", "s.txt:1: unknown command '\\x1b]0;owned\\x07\\x1b[2J'"},
      {"down \xff\xfe\n", "s.txt:1: unknown key '\\xff\\xfe'"},
      {"expect scene \xc2\x9b\n", "s.txt:1: expected a whole number, got '\\xc2\\x9b'"},
  };
  // The Script and the error are made anew for each case, so nothing left by one refusal can
  // satisfy the next. The checks are EXPECT, which lets the rest of the table run after a
  // mismatch.
  for (const auto& c : cases) {
    Script commands;
    std::string error;
    EXPECT_FALSE(ParseScript("s.txt", c.text, commands, error)) << c.text;
    EXPECT_EQ(error, c.error);
    // Holds also where good lines came before the bad one, as with `state` ahead of `tick
    // 100000001`: a refused script leaves no commands that could be run by half.
    EXPECT_TRUE(commands.empty());
  }
}

// What a recording may hold: a clock before 1970, a byte-order mark that an
// editor added, frame names that only look like the refused ones.
TEST(ScriptTest, ReadsWhatARecordingAndAnEditorMayWrite) {
  // The mark is a literal of its own because a hex escape takes all the hex digits that follow,
  // and the `c` of `clock` is one. Joined, the last byte would be read as \xBFc.
  const std::string text =
      "\xEF\xBB\xBF" "clock -86400\n"
      "clock -9223372036854775808\n"
      "frame ..x.bmp\n"
      "frame x../null.d/nulls.bmp\n"
      "frame com10.bmp\n"
      "frame ./out/frame.bmp\n";
  Script commands;
  std::string error;
  ASSERT_TRUE(ParseScript("s.txt", text, commands, error)) << error;
  ASSERT_EQ(commands.size(), 6u);
  EXPECT_EQ(commands.Count(commands[0]), -86400);
  // The magnitude of this number is one more than INT64_MAX, so it cannot be read as a positive
  // int64_t and then negated.
  EXPECT_EQ(commands.Count(commands[1]), INT64_MIN);
  // Two dots at the end of a folder name are not a step upwards, and `null` and `nulls` only begin
  // like the device `nul`.
  EXPECT_EQ(commands.Text(commands[3]), "x../null.d/nulls.bmp");
  EXPECT_EQ(commands.Text(commands[5]), "./out/frame.bmp");
}

TEST(ScriptTest, AHugeBadWordIsCutInTheMessage) {
  Script commands;
  std::string error;
  const std::string word(10 * 1000 * 1000, 'w');
  EXPECT_FALSE(ParseScript("s.txt", "tick\n" + word + "\n", commands, error));
  // The cut word is followed by an ellipsis, three bytes in UTF-8, which comes on top of the
  // kShownBytes bytes.
  EXPECT_EQ(error, "s.txt:2: unknown command '" + std::string(kShownBytes, 'w') + "\xE2\x80\xA6'");
}

}  // namespace
}  // namespace velmora
