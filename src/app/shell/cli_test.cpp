/*
 * Feeds literal argument lists to ParseCommandLine and checks three things: the fields an accepted
 * line fills, the message a refused line leaves, and that the usage text names the options of a
 * set of accepted lines. The calls go through Parse, which supplies the program name. The refusals
 * sit in a table of argument lists and expected messages, so a new rule needs only a new row. The
 * usage check ties the parser to UsageText by parsing each line first and then looking its options
 * up.
 */
#include "app/shell/cli.h"
#include "app/shell/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velmora {
namespace {

// Takes `args` by value, so that the program name can go in as argv[0] without touching the
// caller's list. The array has no null after its last entry: argc alone bounds it.
bool Parse(std::vector<const char*> args, CommandLine& result, std::string& error) {
  args.insert(args.begin(), "velmora");
  return ParseCommandLine(static_cast<int>(args.size()), args.data(), result, error);
}

// One `result` and one `error` serve all the parses, so the unset values expected here also show
// that nothing stays from the line before. The first line gives --scale 3, for example, and after
// the second scaleGiven must be false.
TEST(CommandLineTest, TakesEachFormOnce) {
  CommandLine result;
  std::string error;
  ASSERT_TRUE(Parse({"--scale", "3", "--record", "r.txt"}, result, error)) << error;
  EXPECT_EQ(result.mode, CommandLine::Mode::kWindow);
  EXPECT_EQ(result.scale, 3);
  EXPECT_EQ(result.recordPath, "r.txt");
  ASSERT_TRUE(Parse({"--replay", "s.txt"}, result, error)) << error;
  EXPECT_EQ(result.mode, CommandLine::Mode::kReplay);
  EXPECT_EQ(result.replayPath, "s.txt");
  EXPECT_FALSE(result.scaleGiven);
  EXPECT_EQ(result.fullscreen, CommandLine::Choice::kUnset) << "left to the settings file";
  EXPECT_EQ(result.autopause, CommandLine::Choice::kUnset);
  EXPECT_EQ(result.windowOnlyOption, "");
  ASSERT_TRUE(Parse({"--windowed", "--scale", "auto", "--no-autopause"}, result, error)) << error;
  EXPECT_TRUE(result.scaleGiven);
  EXPECT_TRUE(result.scaleAuto);
  EXPECT_EQ(result.fullscreen, CommandLine::Choice::kOff);
  EXPECT_EQ(result.autopause, CommandLine::Choice::kOff);
  // The order on the line decides: --windowed stands before --scale and --no-autopause, so it is
  // the one kept.
  EXPECT_EQ(result.windowOnlyOption, "--windowed") << "the first, for a program without them to name";
  ASSERT_TRUE(Parse({"--fullscreen", "--autopause"}, result, error)) << error;
  EXPECT_EQ(result.fullscreen, CommandLine::Choice::kOn);
  EXPECT_EQ(result.autopause, CommandLine::Choice::kOn);
  ASSERT_TRUE(Parse({"-h"}, result, error)) << error;
  EXPECT_EQ(result.mode, CommandLine::Mode::kHelp);
  EXPECT_FALSE(result.dataChosen);
  ASSERT_TRUE(Parse({"--data", "/srv/velmora", "--replay", "s.txt"}, result, error)) << error;
  EXPECT_TRUE(result.dataChosen);
  EXPECT_EQ(result.dataChosenFolder, "/srv/velmora");
  EXPECT_EQ(result.replayPath, "s.txt");
  ASSERT_TRUE(Parse({"--replay", "s.txt", "--audio", "s.wav", "--no-music"}, result, error)) << error;
  EXPECT_EQ(result.audioPath, "s.wav");
  EXPECT_TRUE(result.noMusic);
  EXPECT_FALSE(result.mute);
  ASSERT_TRUE(Parse({"--mute", "--watch", "s.txt"}, result, error)) << error;
  EXPECT_TRUE(result.mute);
  EXPECT_EQ(result.windowOnlyOption, "") << "every shell with sound takes it";
}

// Some rows also fix which complaint wins: `--help extra` is reported as an unknown option, not as
// --help with something beside it. The row with the byte \033 (27, hex 1b) expects the four
// visible characters \x1b in the message, so that a terminal printing it does not obey the
// sequence.
TEST(CommandLineTest, RefusesWhatItWouldOtherwiseTakeSilently) {
  const struct {
    std::vector<const char*> args;
    // Only a part of the message: it is searched for within the error, so a row may give just the
    // telling end, as "got 'Auto'" does.
    const char* error;
  } cases[] = {
      {{"--replay", "a", "--replay", "b"}, "option --replay is given twice"},
      {{"--record", "a", "--record", "b"}, "option --record is given twice"},
      {{"--scale", "2", "--scale", "3"}, "option --scale is given twice"},
      {{"--help", "--help"}, "option --help is given twice"},
      {{"--help", "extra"}, "unknown option 'extra'"},
      {{"--help", "--scale", "2"}, "--help takes nothing else"},
      {{"--replay", "a", "-h"}, "--help takes nothing else"},
      {{"--record", ""}, "--record needs a file name, got an empty one"},
      {{"--replay", ""}, "--replay needs a file name, got an empty one"},
      {{"--watch", ""}, "--watch needs a file name, got an empty one"},
      {{"--timedemo", "", "--window"}, "--timedemo needs a file name, got an empty one"},
      {{"--record"}, "option --record needs an argument"},
      {{"--data", "a", "--data", "b"}, "option --data is given twice"},
      {{"--data", ""}, "--data needs a folder, got an empty one ('.' is the working directory)"},
      {{"--data"}, "option --data needs an argument"},
      {{"--scale", "9"}, "--scale takes a whole number from 1 to 8 or 'auto', got '9'"},
      {{"--scale", "Auto"}, "got 'Auto'"},
      {{"--fullscreen", "--windowed"}, "--fullscreen and --windowed are given together or twice"},
      {{"--no-autopause", "--no-autopause"}, "--autopause and --no-autopause are given together or twice"},
      {{"--timedemo", "a", "--fullscreen"}, "--timedemo runs without a window and takes no --fullscreen"},
      {{"--no-autopause", "--replay", "a"}, "--replay runs without a window and takes no --no-autopause"},
      {{"--replay", "a", "--scale", "2"}, "--replay runs without a window and takes no --scale"},
      {{"--timedemo", "a", "--timedemo", "b"}, "option --timedemo is given twice"},
      {{"--\033[2J"}, "unknown option '--\\x1b[2J'"},
      {{"--watch", "a", "--audio", "b.wav"}, "--audio goes only with --replay"},
      {{"--replay", "a", "--audio", ""}, "--audio needs a file name, got an empty one"},
      {{"--replay", "a", "--audio", "b", "--audio", "c"}, "option --audio is given twice"},
      {{"--replay", "a", "--mute"}, "--mute goes with play, --watch or --replay --audio: --replay is silent"},
      {{"--timedemo", "a", "--no-music"}, "--no-music goes with play, --watch or --replay --audio: --timedemo is silent"},
      {{"--mute", "--mute"}, "option --mute is given twice"},
  };
  for (const auto& c : cases) {
    CommandLine result;
    std::string error;
    EXPECT_FALSE(Parse(c.args, result, error)) << c.error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// --help must tell of every option the program takes, the short one too:
// each command line here is accepted, and each of its options is a word of
// the usage text.
TEST(CommandLineTest, TheUsageNamesEveryOptionItTakes) {
  // Several lines are needed because the options cannot all stand together: --help goes alone, and
  // --fullscreen excludes --windowed.
  const std::vector<std::vector<const char*>> lines = {
      {"--help"}, {"-h"}, {"--version"}, {"--replay", "s", "--data", "d"}, {"--watch", "s"}, {"--timedemo", "s", "--window"},
      {"--record", "r", "--scale", "2", "--fullscreen", "--autopause"}, {"--windowed", "--no-autopause"},
      {"--replay", "s", "--audio", "s.wav", "--mute", "--no-music"},
  };
  std::vector<std::string> words;
  std::string word;
  // The added newline ends the last word, which would otherwise never be pushed.
  for (const char c : UsageText(kLinuxProgram) + "\n") {
    // A '|' is no separator, so options written as "--a|--b" would stay one word and neither would
    // be found.
    if (c == ' ' || c == '\n' || c == ',' || c == '(' || c == ')' || c == '[' || c == ']' || c == ':') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  for (const auto& line : lines) {
    CommandLine result;
    std::string error;
    EXPECT_TRUE(Parse(line, result, error)) << line[0] << ": " << error;
    for (const char* option : line) {
      // Skips the arguments, such as "s" or "2", which the usage need not name.
      if (option[0] != '-') continue;
      // Whole words are compared, so "--windowed" in the text does not stand in for a missing
      // "--window".
      EXPECT_NE(std::find(words.begin(), words.end(), option), words.end()) << option << " is not in --help";
    }
  }
}

}  // namespace
}  // namespace velmora
