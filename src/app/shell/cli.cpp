#include "app/shell/cli.h"

#include "app/shell/printable.h"

namespace velmora {

bool ParseCommandLine(int argc, const char* const* argv, CommandLine& result, std::string& error) {
  result = CommandLine{};
  // The option that names a script, if any: --replay, --timedemo or --watch.
  std::string scriptOption;
  bool sawHelp = false;
  bool sawVersion = false;
  bool sawRecord = false;
  bool sawAudio = false;
  bool sawScale = false;
  bool sawFullscreen = false;  // --fullscreen or --windowed
  bool sawAutopause = false;   // --autopause or --no-autopause
  auto sawWindowOnly = [&result](const std::string& option) {
    if (result.windowOnlyOption.empty()) result.windowOnlyOption = option;
  };
  // A window setting given as an on option and its off option: one of them, once.
  auto choose = [&](const std::string& option, const char* on, const char* off, bool& seen,
                    CommandLine::Choice& choice) {
    if (seen) {
      error = std::string(on) + " and " + off + " are given together or twice";
      return false;
    }
    seen = true;
    choice = option == on ? CommandLine::Choice::kOn : CommandLine::Choice::kOff;
    sawWindowOnly(option);
    return true;
  };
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
    } else if (option == "--replay" || option == "--timedemo" || option == "--watch") {
      if (!scriptOption.empty()) {
        error = scriptOption == option ? "option " + option + " is given twice"
                                       : scriptOption + " and " + option + " cannot be combined";
        return false;
      }
      if (!argument(result.replayPath)) return false;
      scriptOption = option;
      result.mode = option == "--replay"     ? CommandLine::Mode::kReplay
                    : option == "--timedemo" ? CommandLine::Mode::kTimedemo
                                             : CommandLine::Mode::kWatch;
    } else if (option == "--record") {
      if (!once(sawRecord) || !argument(result.recordPath)) return false;
      if (result.recordPath.empty()) {
        error = "--record needs a file name, got an empty one";
        return false;
      }
    } else if (option == "--data") {
      if (!once(result.dataChosen) || !argument(result.dataChosenFolder)) return false;
      if (result.dataChosenFolder.empty()) {
        error = "--data needs a folder, got an empty one ('.' is the working directory)";
        return false;
      }
    } else if (option == "--audio") {
      if (!once(sawAudio) || !argument(result.audioPath)) return false;
      if (result.audioPath.empty()) {
        error = "--audio needs a file name, got an empty one";
        return false;
      }
    } else if (option == "--mute") {
      if (!once(result.mute)) return false;
    } else if (option == "--no-music") {
      if (!once(result.noMusic)) return false;
    } else if (option == "--window") {
      if (!once(result.timedemoWindow)) return false;
    } else if (option == "--scale") {
      std::string value;
      if (!once(sawScale) || !argument(value)) return false;
      if (value == "auto") {
        result.scaleAuto = true;
      } else if (value.size() != 1 || value[0] < '1' || value[0] > '8') {
        error = "--scale takes a whole number from 1 to 8 or 'auto', got '" + Printable(value) + "'";
        return false;
      } else {
        result.scale = value[0] - '0';
      }
      result.scaleGiven = true;
      sawWindowOnly(option);
    } else if (option == "--fullscreen" || option == "--windowed") {
      if (!choose(option, "--fullscreen", "--windowed", sawFullscreen, result.fullscreen)) return false;
    } else if (option == "--autopause" || option == "--no-autopause") {
      if (!choose(option, "--autopause", "--no-autopause", sawAutopause, result.autopause)) return false;
    } else {
      error = "unknown option '" + Printable(option) + "'";
      return false;
    }
  }
  using Mode = CommandLine::Mode;
  if (sawHelp || sawVersion) {
    if (argc != 2) {
      error = std::string(sawHelp ? "--help" : "--version") + " takes nothing else";
      return false;
    }
    result.mode = sawHelp ? Mode::kHelp : Mode::kVersion;
    return true;
  }
  const bool windowShown = result.mode == Mode::kWindow || result.mode == Mode::kWatch ||
                           (result.mode == Mode::kTimedemo && result.timedemoWindow);
  if (result.timedemoWindow && result.mode != Mode::kTimedemo) {
    error = "--window goes only with --timedemo";
    return false;
  }
  if (sawRecord && result.mode != Mode::kWindow) {
    error = scriptOption + " plays a script and takes no --record";
    return false;
  }
  if (!result.windowOnlyOption.empty() && !windowShown) {
    error = scriptOption + " runs without a window and takes no " + result.windowOnlyOption +
            (result.mode == Mode::kTimedemo ? " (add --window for one)" : "");
    return false;
  }
  if (sawAudio && result.mode != Mode::kReplay) {
    error = "--audio goes only with --replay";
    return false;
  }
  const bool sounds = result.mode == Mode::kWindow || result.mode == Mode::kWatch || sawAudio;
  if ((result.mute || result.noMusic) && !sounds) {
    error = std::string(result.mute ? "--mute" : "--no-music") +
            " goes with play, --watch or --replay --audio: " + scriptOption + " is silent";
    return false;
  }
  // Pausing by itself when the window goes to the background is play's:
  // a script watched or timed pauses only when the viewer says so.
  if (result.autopause != CommandLine::Choice::kUnset && result.mode != Mode::kWindow) {
    error = scriptOption + " takes neither --autopause nor --no-autopause: only play pauses by itself";
    return false;
  }
  return true;
}

std::string UsageText() {
  return "Velmora - a small action game: one stage, twenty enemies, a sword, shots and bombs.\n"
         "\n"
         "usage:\n"
         "  velmora                  play in a window (an installed game reads map1.txt and\n"
         "                           the three sheets from its data folder; one in its build\n"
         "                           folder from the working directory, then its own folder)\n"
         "  velmora --scale N        play in a window N times larger (1 to 8)\n"
         "  velmora --scale auto     the largest scale whose window fits the desktop\n"
         "  velmora --fullscreen     play filling the screen (--windowed: in a window)\n"
         "  velmora --no-autopause   play on while the window is minimised or in the\n"
         "                           background (--autopause: pause then, the default)\n"
         "  velmora --record FILE    play, and write the session to FILE as a replay script\n"
         "  velmora --replay FILE    run a replay script headless: no window, no display\n"
         "  velmora --replay FILE --audio OUT.wav\n"
         "                           also write the script's sound track to OUT.wav\n"
         "  velmora --mute           start with the sound off (M turns it on and off)\n"
         "  velmora --no-music       the effects without the music\n"
         "  velmora --watch FILE     watch a script or recording in a window at game speed:\n"
         "                           Space (or P) pauses, . steps one tick while paused,\n"
         "                           holding Right runs 8 times as fast, Escape ends\n"
         "  velmora --timedemo FILE  run a script as fast as it goes, headless, and print\n"
         "                           the ticks and paints per second; --window shows the\n"
         "                           frames in a window too\n"
         "  velmora --data DIR ...   read the stage and the sheets from DIR alone, with\n"
         "                           any of the above ('.': the working directory)\n"
         "  velmora --help, -h       show this text\n"
         "  velmora --version        show the version\n"
         "\n"
         "The window options (--scale, --fullscreen, --windowed, --autopause,\n"
         "--no-autopause) are the Linux window's; they override the settings file\n"
         "for one run. --scale, --fullscreen and --windowed also go with --watch and\n"
         "--timedemo --window.\n"
         "\n"
         "keys:\n"
         "  Space                    start, on the title screen\n"
         "  arrow keys               walk (releasing any key stops the walk)\n"
         "  Z                        swing the sword\n"
         "  X                        throw a shot\n"
         "  C                        drop a bomb\n"
         "  Escape                   the menu (resume, play again, controls, display, quit)\n"
         "  Space or Enter           play again, at game over and stage clear\n"
         "  P or Pause               pause and resume\n"
         "  M                        sound off and on\n"
         "  F11 or Alt+Enter         fullscreen on and off\n"
         "\n"
         "game controllers: d-pad or left stick walk, A sword, B or X throw, Y bomb,\n"
         "Start is Space on the title and pauses in play (also with Back (Select) held).\n"
         "\n"
         "settings: $XDG_CONFIG_HOME/velmora/settings.ini (or ~/.config/velmora/settings.ini):\n"
         "  scale = 1..8 or auto      fullscreen = yes|no      autopause = yes|no\n"
         "  rumble = yes|no           effects-volume = 0..10   music-volume = 0..10\n"
         "  mute = yes|no             (the menu writes what is changed in it)\n"
         "  [keys]  up, down, left, right, sword, throw, bomb, start = one or two SDL\n"
         "          key names, such as: up = W, Up\n";
}

}  // namespace velmora
