/*
 * Holds the option table to everything that repeats it: the command line parser, the one-line
 * reminder, the manual page and, for the exit codes, the header and the docs. The helpers cut
 * option names or numbers out of plain text, and the tests compare them as sets where order is
 * free and as vectors where it counts. The manual, the header and the docs are read from the
 * source tree when the tests run, so an edit there can fail a test here without any change to the
 * code.
 */
#include "app/shell/options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/cli.h"
#include "app/shell/exit_codes.h"

namespace velmora {
namespace {

using Names = std::set<std::string>;

// The options a text names: its words that start with '-' ("--windowed:",
// "(--autopause" and "|--windowed" included). By hand: GCC 12 warns inside
// <regex> in the sanitizer build.
Names OptionsNamedIn(const std::string& text) {
  Names names;
  auto letter = [](char c) { return c >= 'a' && c <= 'z'; };
  for (size_t i = 0; i < text.size(); ++i) {
    // A dash opens a name only at the start of the text or after a blank, '(', '[' or '|', which
    // keeps the hyphen of "d-pad" out.
    if (text[i] != '-' || (i > 0 && std::string_view(" ([|").find(text[i - 1]) == std::string_view::npos)) continue;
    size_t end = i + 1;
    if (end < text.size() && text[end] == '-') ++end;
    // A dash with no letter after it, as in "Velmora - a small", is punctuation and names nothing.
    if (end >= text.size() || !letter(text[end])) continue;
    while (end < text.size() && (letter(text[end]) || text[end] == '-')) ++end;
    names.insert(text.substr(i, end - i));
    // The loop's ++i then skips the character that ended the name. That one is neither a letter
    // nor a dash, so no name is lost: in "--fullscreen|--windowed" the scan goes on at the dash
    // after the '|'.
    i = end;
  }
  return names;
}

// A roff line with its hyphens (roff's "\\-") written plainly.
std::string Unescaped(const std::string& roff) {
  std::string plain;
  for (size_t i = 0; i < roff.size(); ++i) {
    // Only the backslash before a hyphen goes, so "\-\-scale" becomes "--scale"; other roff
    // escapes stay as they are.
    if (roff[i] == '\\' && i + 1 < roff.size() && roff[i + 1] == '-') continue;
    plain += roff[i];
  }
  return plain;
}

// A file that cannot be opened reads as an empty string. The tests then fail on their comparisons,
// since each expects a list that is not empty.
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
    // Each heading sets the flag anew, so the next .SH ends the section, and heading lines are
    // never collected. The whole line must match: a quoted or differently spaced heading would
    // give an empty section.
    if (line.rfind(".SH ", 0) == 0) in = line == ".SH " + name;
    else if (in) lines.push_back(line);
  }
  return lines;
}

// The tag lines of a section's entries: the line after each .TP.
std::vector<std::string> Tags(const std::vector<std::string>& lines) {
  std::vector<std::string> tags;
  // The bound is written i + 1 < size because size() - 1 would wrap round on an empty section; it
  // also passes over a .TP with no line after it.
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] == ".TP") tags.push_back(lines[i + 1]);
  }
  return tags;
}

TEST(OptionsTest, EachProgramsHelpNamesExactlyTheOptionsItTakes) {
  const Names both = {"--scale",  "--fullscreen", "--windowed", "--no-autopause", "--autopause", "--record",
                      "--replay", "--audio",      "--timedemo", "--data",         "--help",      "-h",
                      "--version", "--mute",    "--no-music"};
  Names windows = both;
  windows.insert({"--watch", "--window"});
  const Names node = {"--replay", "--audio", "--timedemo", "--data", "--help", "-h", "--version"};
  // Equal sets fail both ways: on an option missing from the help and on one the program should
  // not show.
  EXPECT_EQ(OptionsNamedIn(UsageText(kLinuxProgram)), windows);
  EXPECT_EQ(OptionsNamedIn(UsageText(kWindowsProgram)), windows) << "--watch and --timedemo --window too";
  EXPECT_EQ(OptionsNamedIn(UsageText(kNodeProgram)), node) << "no window";
}

TEST(OptionsTest, EveryOptionInTheTableIsOneTheCommandLineKnows) {
  for (const std::string& name : OptionsNamedIn(UsageText(kEveryProgram))) {
    const char* argv[] = {"velmora", name.c_str()};
    CommandLine result;
    std::string error;
    ParseCommandLine(2, argv, result, error);
    // Each name is tried alone, without the value it may need, so other errors are allowed; only
    // "unknown option" means the table names something the parser does not.
    EXPECT_EQ(error.find("unknown option"), std::string::npos) << name << ": " << error;
  }
}

TEST(OptionsTest, TheOneLineReminderNamesEveryOption) {
  // Short as it is, it leaves out only -h beside --help and --autopause,
  // which undoes --no-autopause.
  Names expected = OptionsNamedIn(UsageText(kEveryProgram));
  expected.erase("-h");
  expected.erase("--autopause");
  // Checked one way only: the reminder may name more than the table does, but not less.
  const Names named = OptionsNamedIn(kUsageHint);
  for (const std::string& name : expected) EXPECT_EQ(named.count(name), 1u) << name;
}

TEST(OptionsTest, UsagesStandInAColumnAndALongOneHasItsTextBelow) {
  const std::string help = UsageText(kLinuxProgram);
  EXPECT_EQ(help.rfind("Velmora - a small action game", 0), 0u);
  // The '\n' before each piece ties it to the start of a line, so the blanks count exactly: "
  // velmora --timedemo FILE" is 25 characters and has 2 before its text. The last piece also holds
  // --version to the end of the options and the blank line after it.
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
  // Both windows offer the script windows, and say which window options go with them.
  const struct {
    unsigned program;
    const char* withScripts;
  } windows[] = {
      {kLinuxProgram, "for one run. --scale, --fullscreen and --windowed also go with --watch and\n"
                      "--timedemo --window.\n"},
      {kWindowsProgram, "file for one run. --scale, --fullscreen and --windowed also go with\n"
                        "--watch and --timedemo --window.\n"},
  };
  for (const auto& window : windows) {
    const std::string text = UsageText(window.program);
    EXPECT_NE(text.find("\n  velmora --watch FILE     watch a script or recording in a window at game speed:\n"),
              std::string::npos)
        << window.program;
    EXPECT_NE(text.find(window.withScripts), std::string::npos) << window.program;
  }
  EXPECT_EQ(UsageText(kNodeProgram).find("--watch"), std::string::npos);
  EXPECT_NE(UsageText(kWindowsProgram).find("  P or Pause "), std::string::npos);
  EXPECT_EQ(UsageText(kNodeProgram).find("keys:"), std::string::npos);
}

TEST(OptionsTest, TheManualPageDescribesTheLinuxProgramsOptions) {
  Names described;
  for (const std::string& tag : Tags(ManualSection("OPTIONS"))) {
    for (const std::string& name : OptionsNamedIn(Unescaped(tag))) described.insert(name);
  }
  // An option added to the table without its manual entry fails here, and so does an entry left
  // behind after its option is gone.
  EXPECT_EQ(described, OptionsNamedIn(UsageText(kLinuxProgram)));
}

TEST(OptionsTest, TheManualAndTheDocsListEveryExitCode) {
  std::vector<std::string> codes;
  for (size_t i = 0; i < kExitCodeCount; ++i) codes.push_back(std::to_string(kExitCodes[i].code));
  EXPECT_EQ(codes, (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));

  // The table holds every code exit_codes.h defines (a name may share a
  // code: kExitScriptError is kExitUsage), each once, in order.
  std::istringstream header(ReadSource("src/app/shell/exit_codes.h"));
  // A set sorts the codes and drops repeats, so the header may define them in any order.
  std::set<int> defined;
  for (std::string line; std::getline(header, line);) {
    if (line.rfind("constexpr int kExit", 0) != 0) continue;
    const size_t value = line.find(" = ");
    const size_t end = line.find_first_not_of("0123456789", value + 3);
    // Only a plain number followed by ';' counts. A constant defined by another's name has no
    // digit after " = ", so `end` stays at value + 3 and the line is passed over.
    if (value == std::string::npos || end == value + 3 || line.compare(end, 1, ";") != 0) continue;
    defined.insert(std::stoi(line.substr(value + 3, end - value - 3)));
  }
  std::vector<std::string> definedCodes;
  for (int code : defined) definedCodes.push_back(std::to_string(code));
  EXPECT_EQ(definedCodes, codes);

  std::vector<std::string> manual;
  for (const std::string& tag : Tags(ManualSection("EXIT STATUS"))) manual.push_back(tag.substr(3));  // ".B N"
  EXPECT_EQ(manual, codes);

  // docs/scripts.md: a row per code, in order.
  std::istringstream docs(ReadSource("docs/scripts.md"));
  std::vector<std::string> rows;
  for (std::string line; std::getline(docs, line);) {
    if (line.rfind("| ", 0) != 0) continue;
    const size_t digits = line.find_first_not_of("0123456789", 2);
    // For "| 3 | ..." `digits` is 3 and the code is the one character from 2. A heading or a "|
    // --- |" rule stops at 2 and is no row. Any other table in that document whose rows begin with
    // a number would be counted too.
    if (digits > 2 && digits != std::string::npos && line.compare(digits, 3, " | ") == 0) {
      rows.push_back(line.substr(2, digits - 2));
    }
  }
  EXPECT_EQ(rows, codes);
}

}  // namespace
}  // namespace velmora
