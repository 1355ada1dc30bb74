#pragma once
// The command line of every program in one table: each option, the programs
// that take it and its lines in --help. Each program's --help is made from
// it, and the tests hold it to what the command line accepts and to the
// manual page's OPTIONS, so a new option is an entry here beside its
// reading in cli.cpp (and its paragraph in dist/linux/velmora.6.in).
#include <cstddef>
#include <string>

namespace velmora {

// The programs, as bits of a set.
constexpr unsigned kLinuxProgram = 1u << 0;    // the Linux window and its headless modes
constexpr unsigned kWindowsProgram = 1u << 1;  // velmora.exe
constexpr unsigned kNodeProgram = 1u << 2;     // the web build under node: the headless modes
constexpr unsigned kWindowPrograms = kLinuxProgram | kWindowsProgram;
constexpr unsigned kEveryProgram = kLinuxProgram | kWindowsProgram | kNodeProgram;

struct OptionEntry {
  unsigned programs;  // the programs that take it
  // What follows "velmora " on its line of --help ("--scale N"; "" for the
  // program without options; every word that starts with '-' is an option
  // of the program), and the text beside it, lines split by '\n'.
  const char* usage;
  const char* help;
};
extern const OptionEntry kOptions[];
extern const size_t kOptionCount;

// What --help says after the options, line by line, each line for the
// programs that have it; a line that starts with '\n' begins a paragraph.
struct HelpLine {
  unsigned programs;
  const char* text;
};
extern const HelpLine kHelpLines[];
extern const size_t kHelpLineCount;

// The text of --help for one program (kLinuxProgram, kWindowsProgram or
// kNodeProgram): exactly the options it takes.
std::string UsageText(unsigned program);

}  // namespace velmora
