#include "app/shell/options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/cli.h"
#include "app/shell/exit_codes.h"

namespace velmora {
namespace {

using Names = std::set<std::string>;

// The options a text names: its words that start with '-' ("--windowed:"
// and "(--autopause" included).
Names OptionsNamedIn(const std::string& text) {
  Names names;
  const std::regex option("(^|[ (\\[])(--?[a-z][a-z-]*)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it) {
    names.insert((*it)[2]);
  }
  return names;
}

std::string ReadSource(const std::string& path) {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/" + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of one section (".SH NAME" up to the next .SH) of the manual page.
std::vector<std::string> ManualSection(const std::string& name) {
  std::istringstream page(ReadSource("dist/linux/velmora.6.in"));
  std::vector<std::string> lines;
  bool in = false;
  for (std::string line; std::getline(page, line);) {
    if (line.rfind(".SH ", 0) == 0) in = line == ".SH " + name;
    else if (in) lines.push_back(line);
  }
  return lines;
}

// The tag lines of a section's entries: the line after each .TP.
std::vector<std::string> Tags(const std::vector<std::string>& lines) {
  std::vector<std::string> tags;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] == ".TP") tags.push_back(lines[i + 1]);
  }
  return tags;
}

TEST(OptionsTest, EachProgramsHelpNamesExactlyTheOptionsItTakes) {
  const Names both = {"--scale",  "--fullscreen", "--windowed", "--no-autopause", "--autopause", "--record",
                      "--replay", "--audio",      "--timedemo", "--data",         "--help",      "-h",
                      "--version", "--mute",    "--no-music"};
  Names linux = both;
  linux.insert({"--watch", "--window"});
  const Names node = {"--replay", "--audio", "--timedemo", "--data", "--help", "-h", "--version"};
  EXPECT_EQ(OptionsNamedIn(UsageText(kLinuxProgram)), linux);
  EXPECT_EQ(OptionsNamedIn(UsageText(kWindowsProgram)), both) << "no --watch, no --timedemo --window";
  EXPECT_EQ(OptionsNamedIn(UsageText(kNodeProgram)), node) << "no window";
}

TEST(OptionsTest, EveryOptionInTheTableIsOneTheCommandLineKnows) {
  for (const std::string& name : OptionsNamedIn(UsageText(kEveryProgram))) {
    const char* argv[] = {"velmora", name.c_str()};
    CommandLine result;
    std::string error;
    ParseCommandLine(2, argv, result, error);
    EXPECT_EQ(error.find("unknown option"), std::string::npos) << name << ": " << error;
  }
}

TEST(OptionsTest, UsagesStandInAColumnAndALongOneHasItsTextBelow) {
  const std::string help = UsageText(kLinuxProgram);
  EXPECT_EQ(help.rfind("Velmora - a small action game", 0), 0u);
  for (const char* line : {
           "\n  velmora --scale N        play in a window N times larger (1 to 8)\n",
           "\n  velmora --timedemo FILE  run a script as fast as it goes, headless, and print\n"
           "                           the ticks and paints per second; --window shows the\n",
           "\n  velmora --replay FILE --audio OUT.wav\n"
           "                           also write the script's sound track to OUT.wav\n",
           "\n  velmora --version        show the version\n\nThe window options",
       }) {
    EXPECT_NE(help.find(line), std::string::npos) << line;
  }
  // The Windows program names its own settings file, not the Linux one.
  EXPECT_NE(UsageText(kWindowsProgram).find("%APPDATA%\\velmora\\settings.ini"), std::string::npos);
  EXPECT_EQ(UsageText(kWindowsProgram).find("XDG_CONFIG_HOME"), std::string::npos);
  EXPECT_EQ(UsageText(kWindowsProgram).find("--watch"), std::string::npos);
  EXPECT_NE(UsageText(kWindowsProgram).find("  P or Pause "), std::string::npos);
  EXPECT_EQ(UsageText(kNodeProgram).find("keys:"), std::string::npos);
}

TEST(OptionsTest, TheManualPageDescribesTheLinuxProgramsOptions) {
  Names described;
  for (const std::string& tag : Tags(ManualSection("OPTIONS"))) {
    // roff writes a hyphen as "\-".
    const std::string plain = std::regex_replace(tag, std::regex("\\\\-"), "-");
    for (const std::string& name : OptionsNamedIn(plain)) described.insert(name);
  }
  EXPECT_EQ(described, OptionsNamedIn(UsageText(kLinuxProgram)));
}

TEST(OptionsTest, TheManualAndTheDocsListEveryExitCode) {
  std::vector<std::string> codes;
  for (size_t i = 0; i < kExitCodeCount; ++i) codes.push_back(std::to_string(kExitCodes[i].code));
  EXPECT_EQ(codes, (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));

  std::vector<std::string> manual;
  for (const std::string& tag : Tags(ManualSection("EXIT STATUS"))) manual.push_back(tag.substr(3));  // ".B N"
  EXPECT_EQ(manual, codes);

  // docs/scripts.md: a row per code, in order.
  std::istringstream docs(ReadSource("docs/scripts.md"));
  std::vector<std::string> rows;
  const std::regex row("\\| ([0-9]+) \\| .*");
  std::smatch match;
  for (std::string line; std::getline(docs, line);) {
    if (std::regex_match(line, match, row)) rows.push_back(match[1]);
  }
  EXPECT_EQ(rows, codes);
}

}  // namespace
}  // namespace velmora
