/*
 * Keeps the two constant tables behind --help and builds one program's text from them. UsageText
 * walks the options first and the closing lines after them, takes an entry when its program bits
 * meet the ones asked for, and so prints both tables in the order they are written. Options are
 * laid out in two columns, usage and explanation; the closing lines go out as they stand. No
 * command line is read here and no state is kept: each call builds a new string.
 */
#include "app/shell/options.h"

namespace velmora {
namespace {

// Where the text beside the usages starts in --help.
constexpr size_t kHelpColumn = 27;

}  // namespace

// A usage has room beside its text up to 16 characters: the indent, the name and a blank take 10,
// which leaves at least one blank before column 27. A longer one must open its help with '\n', as
// the --audio entry does. --timedemo stands twice with separate program bits, so no single program
// prints both.
const OptionEntry kOptions[] = {
    {kLinuxProgram, "",
     "play in a window (an installed game reads map1.txt and\n"
     "the three sheets from its data folder; one in its build\n"
     "folder from the working directory, then its own folder)"},
    {kWindowsProgram, "",
     "play in a window (reads map1.txt and the three sheets\n"
     "from the working directory or the folder of velmora.exe)"},
    {kWindowPrograms, "--scale N", "play in a window N times larger (1 to 8)"},
    {kWindowPrograms, "--scale auto", "the largest scale whose window fits the desktop"},
    {kWindowPrograms, "--fullscreen", "play filling the screen (--windowed: in a window)"},
    {kWindowPrograms, "--no-autopause",
     "play on while the window is minimised or in the\n"
     "background (--autopause: pause then, the default)"},
    {kWindowPrograms, "--record FILE", "play, and write the session to FILE as a replay script"},
    {kEveryProgram, "--replay FILE", "run a replay script headless: no window, no display"},
    {kEveryProgram, "--replay FILE --audio OUT.wav", "\nalso write the script's sound track to OUT.wav"},
    {kWindowPrograms, "--mute", "start with the sound off (M turns it on and off)"},
    {kWindowPrograms, "--no-music", "the effects without the music"},
    {kWindowPrograms, "--watch FILE",
     "watch a script or recording in a window at game speed:\n"
     "Space (or P) pauses, . steps one tick while paused,\n"
     "holding Right runs 8 times as fast, Escape ends"},
    {kWindowPrograms, "--timedemo FILE",
     "run a script as fast as it goes, headless, and print\n"
     "the ticks and paints per second; --window shows the\n"
     "frames in a window too"},
    {kNodeProgram, "--timedemo FILE",
     "run a script as fast as it goes, headless, and print\n"
     "the ticks and paints per second"},
    {kEveryProgram, "--data DIR ...",
     "read the stage and the sheets from DIR alone, with\n"
     "any of the above ('.': the working directory)"},
    {kEveryProgram, "--help, -h", "show this text"},
    {kEveryProgram, "--version", "show the version"},
};
// The count has to be taken here, where the array's bound is known; the header declares the array
// without one, so sizeof would not compile for its users.
const size_t kOptionCount = sizeof kOptions / sizeof kOptions[0];

// Nothing wraps these lines, so they are broken by hand. The Linux and Windows settings texts are
// separate entries: a key that both take has to be changed in both.
const HelpLine kHelpLines[] = {
    {kLinuxProgram, "\nThe window options (--scale, --fullscreen, --windowed, --autopause,"},
    {kLinuxProgram, "--no-autopause) are the Linux window's; they override the settings file"},
    {kLinuxProgram, "for one run. --scale, --fullscreen and --windowed also go with --watch and"},
    {kLinuxProgram, "--timedemo --window."},
    {kWindowsProgram, "\nThe window options (--scale, --fullscreen, --windowed, --autopause,"},
    {kWindowsProgram, "--no-autopause) go with play in the window; they override the settings"},
    {kWindowsProgram, "file for one run. --scale, --fullscreen and --windowed also go with"},
    {kWindowsProgram, "--watch and --timedemo --window."},
    {kNodeProgram, "\nThis build plays in a web page; under node it runs scripts headless,"},
    {kNodeProgram, "with the output and the exit codes of the desktop programs."},
    {kWindowPrograms, "\nkeys:"},
    {kWindowPrograms, "  Space                    start, on the title screen"},
    {kWindowPrograms, "  arrow keys               walk (releasing any key stops the walk)"},
    {kWindowPrograms, "  Z                        swing the sword"},
    {kWindowPrograms, "  X                        throw a shot"},
    {kWindowPrograms, "  C                        drop a bomb"},
    {kWindowPrograms, "  Escape                   the menu: resume, play again, keys, sound, display, quit"},
    {kWindowPrograms, "  Space or Enter           play again, at game over and stage clear"},
    {kWindowPrograms, "  P or Pause               pause and resume"},
    {kWindowPrograms, "  M                        sound off and on"},
    {kWindowPrograms, "  F11 or Alt+Enter         fullscreen on and off"},
    {kWindowPrograms, "\ngame controllers: d-pad or left stick walk, A sword, B or X throw, Y bomb,"},
    {kWindowPrograms, "Start is Space on the title and pauses in play (also with Back (Select) held)."},
    {kLinuxProgram, "\nsettings: $XDG_CONFIG_HOME/velmora/settings.ini (or ~/.config/velmora/settings.ini):"},
    {kLinuxProgram, "  scale = 1..8 or auto      fullscreen = yes|no      autopause = yes|no"},
    {kLinuxProgram, "  rumble = yes|no           effects-volume = 0..10   music-volume = 0..10"},
    {kLinuxProgram, "  mute = yes|no             title-keys = yes|no (the keys on the title screen)"},
    {kLinuxProgram, "  (the menu writes what is changed in it)"},
    {kLinuxProgram, "  [keys]  up, down, left, right, sword, throw, bomb, start = one or two SDL"},
    {kLinuxProgram, "          key names, such as: up = W, Up"},
    {kWindowsProgram, "\nsettings: %APPDATA%\\velmora\\settings.ini, as the Linux window reads it:"},
    {kWindowsProgram, "  scale = 1..8 or auto      fullscreen = yes|no      autopause = yes|no"},
    {kWindowsProgram, "  rumble = yes|no           effects-volume = 0..10   music-volume = 0..10"},
    {kWindowsProgram, "  mute = yes|no"},
    {kWindowsProgram, "  (the menu writes what is changed in it)"},
    {kWindowsProgram, "  [keys]  up, down, left, right, sword, throw, bomb, start = one or two SDL"},
    {kWindowsProgram, "          key names, such as: up = W, Up"},
};
const size_t kHelpLineCount = sizeof kHelpLines / sizeof kHelpLines[0];

// `program` may hold several bits: kEveryProgram gives the lines of all programs together, which
// the tests use, and 0 gives the heading alone.
std::string UsageText(unsigned program) {
  std::string text =
      "Velmora - a small action game: one stage, twenty enemies, a sword, shots and bombs.\n"
      "\n"
      "usage:\n";
  for (size_t i = 0; i < kOptionCount; ++i) {
    const OptionEntry& option = kOptions[i];
    if ((option.programs & program) == 0) continue;
    // A usage too long for its column has its text on the lines below.
    std::string line = std::string("  velmora") + (option.usage[0] != '\0' ? " " : "") + option.usage;
    // One pass for each line of the help text. The loop has no condition of its own because the
    // last line, ended by '\0', must still be printed before the break.
    for (const char* at = option.help;; ++at) {
      const char* end = at;
      while (*end != '\0' && *end != '\n') ++end;
      // The first pass finds the usage in `line`, later ones find it empty, and the same padding
      // serves both: "  velmora --scale N" is 19 characters and gets 8 blanks, a continuation line
      // gets 27. A line of 27 or more gets none.
      if (line.size() < kHelpColumn) line.append(kHelpColumn - line.size(), ' ');
      if (end != at || !line.empty()) text += line.append(at, end) + "\n";
      line.clear();
      if (*end == '\0') break;
      // `at` is left on the '\n' and the loop's ++at steps past it. With --audio, whose help opens
      // with '\n', the first pass therefore prints the usage alone and the second puts the text
      // below it.
      at = end;
    }
  }
  for (size_t i = 0; i < kHelpLineCount; ++i) {
    if ((kHelpLines[i].programs & program) != 0) text += std::string(kHelpLines[i].text) + "\n";
  }
  return text;
}

}  // namespace velmora
