/*
 * Reads the program's arguments from left to right into a CommandLine and stops at the first one
 * it can't accept, leaving a reason in the error string. Whether --help, --version, --record and
 * --scale fit with the rest is decided after the loop, so their order on the line doesn't matter.
 * The usage text below describes the same options by hand, so a change to the parser needs a
 * matching change there.
 */
#include "app/cli.h"

#include "app/printable.h"

namespace velmora {

bool ParseCommandLine(int argc, const char* const* argv, CommandLine& result, std::string& error) {
  result = CommandLine{};
  // The option that names a script, if any: --replay or --timedemo.
  std::string scriptOption;
  bool sawHelp = false;
  bool sawVersion = false;
  bool sawRecord = false;
  bool sawScale = false;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    auto once = [&](bool& seen) {
      if (seen) {
        error = "option " + option + " is given twice";
        return false;
      }
      seen = true;
      return true;
    };
    // Takes the next word whatever it looks like and moves the loop past it: in "--record --help"
    // the file is named --help and no help is asked for.
    auto argument = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = "option " + option + " needs an argument";
        return false;
      }
      out = argv[++i];
      return true;
    };
    if (option == "--help" || option == "-h") {
      if (!once(sawHelp)) return false;
    } else if (option == "--version") {
      if (!once(sawVersion)) return false;
    } else if (option == "--replay" || option == "--timedemo") {
      // scriptOption doubles as the seen flag of both script options, so a second one is refused
      // and the message can tell a repeat from a mix.
      if (!scriptOption.empty()) {
        error = scriptOption == option ? "option " + option + " is given twice"
                                       : scriptOption + " and " + option + " cannot be combined";
        return false;
      }
      if (!argument(result.replayPath)) return false;
      scriptOption = option;
      result.mode = option == "--replay" ? CommandLine::Mode::kReplay : CommandLine::Mode::kTimedemo;
    } else if (option == "--record") {
      if (!once(sawRecord) || !argument(result.recordPath)) return false;
      if (result.recordPath.empty()) {
        error = "--record needs a file name, got an empty one";
        return false;
      }
    } else if (option == "--scale") {
      std::string value;
      if (!once(sawScale) || !argument(value)) return false;
      // One character from '1' to '8' is all that is accepted, so "08", "+2" and an empty value
      // are refused; '3' - '0' then gives 3.
      if (value.size() != 1 || value[0] < '1' || value[0] > '8') {
        error = "--scale takes a whole number from 1 to 8, got '" + Printable(value) + "'";
        return false;
      }
      result.scale = value[0] - '0';
    } else {
      error = "unknown option '" + Printable(option) + "'";
      return false;
    }
  }
  using Mode = CommandLine::Mode;
  if (sawHelp || sawVersion) {
    // argc counts the program name, so 2 means the option stands alone. With both --help and
    // --version it is at least 3, so just one of them is set past this check.
    if (argc != 2) {
      error = std::string(sawHelp ? "--help" : "--version") + " takes nothing else";
      return false;
    }
    result.mode = sawHelp ? Mode::kHelp : Mode::kVersion;
    return true;
  }
  // In the loop only --replay and --timedemo change the mode, and they set scriptOption too, which
  // gives the messages below the name they begin with.
  const bool windowShown = result.mode == Mode::kWindow;
  if (sawRecord && result.mode != Mode::kWindow) {
    error = scriptOption + " plays a script and takes no --record";
    return false;
  }
  if (sawScale && !windowShown) {
    error = scriptOption + " runs without a window and takes no --scale";
    return false;
  }
  return true;
}

std::string UsageText() {
  return "Velmora - a small action game: one stage, twenty enemies, a sword, shots and bombs.\n"
         "\n"
         "usage:\n"
         "  velmora                  play in a window (reads map1.txt and the three sheets\n"
         "                           from the working directory, or an installed game's\n"
         "                           own data folder when the working directory has none)\n"
         "  velmora --scale N        play in a window N times larger (1 to 8)\n"
         "  velmora --record FILE    play, and write the session to FILE as a replay script\n"
         "  velmora --replay FILE    run a replay script headless: no window, no display\n"
         "  velmora --timedemo FILE  run a script as fast as it goes, headless, and print\n"
         "                           the ticks and paints per second\n"
         "  velmora --help           show this text\n"
         "  velmora --version        show the version\n"
         "\n"
         "keys: Space starts from the title; arrow keys walk; Z swings the sword,\n"
         "X throws a shot, C drops a bomb.\n";
}

}  // namespace velmora
