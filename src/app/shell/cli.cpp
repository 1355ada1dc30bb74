/*
 * Turns the arguments into a CommandLine in two stages: a loop reads the options in whatever order
 * they come, then a row of checks refuses those that do not go together. The mode may be set by an
 * option that follows the ones it rules out, so the loop only notes what it saw and the checks
 * wait for its end. The first problem found puts its reason in error and ends the parse with
 * false.
 */
#include "app/shell/cli.h"

#include "app/shell/printable.h"

namespace velmora {

bool ParseCommandLine(int argc, const char* const* argv, CommandLine& result, std::string& error) {
  // Nothing from an earlier parse stays; after a failure the result holds whatever was read before
  // it.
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
  // Only the first such option is kept, for the message that may have to name it.
  auto sawWindowOnly = [&result](const std::string& option) {
    if (result.windowOnlyOption.empty()) result.windowOnlyOption = option;
  };
  // A window setting given as an on option and its off option: one of them, once.
  auto choose = [&](const std::string& option, const char* on, const char* off, bool& seen,
                    CommandLine::Choice& choice) {
    // The pair shares one flag, so --fullscreen --windowed is refused just as --fullscreen twice
    // is.
    if (seen) {
      error = std::string(on) + " and " + off + " are given together or twice";
      return false;
    }
    seen = true;
    // Callers pass only one of the two names, so what is not the on option is the off one.
    choice = option == on ? CommandLine::Choice::kOn : CommandLine::Choice::kOff;
    sawWindowOnly(option);
    return true;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    // Made anew for each argument because it names the current option; the flag it sets lives
    // outside the loop and so remembers earlier ones.
    auto once = [&](bool& seen) {
      if (seen) {
        error = "option " + option + " is given twice";
        return false;
      }
      seen = true;
      return true;
    };
    // Moves i past the value, so the loop does not read it as an option. The value is taken as it
    // stands: --record --mute records to a file named "--mute".
    auto argument = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = "option " + option + " needs an argument";
        return false;
      }
      out = argv[++i];
      return true;
    };
    // A file's name, which an empty argument is not (a script, a
    // recording, a sound track).
    auto fileArgument = [&](std::string& out) {
      if (!argument(out)) return false;
      if (out.empty()) {
        error = option + " needs a file name, got an empty one";
        return false;
      }
      return true;
    };
    if (option == "--help" || option == "-h") {
      if (!once(sawHelp)) return false;
    } else if (option == "--version") {
      if (!once(sawVersion)) return false;
    } else if (option == "--replay" || option == "--timedemo" || option == "--watch") {
      // The three script options share one slot, so any second one is refused, with a message that
      // tells a repeat from a mix.
      if (!scriptOption.empty()) {
        error = scriptOption == option ? "option " + option + " is given twice"
                                       : scriptOption + " and " + option + " cannot be combined";
        return false;
      }
      if (!fileArgument(result.replayPath)) return false;
      scriptOption = option;
      result.mode = option == "--replay"     ? CommandLine::Mode::kReplay
                    : option == "--timedemo" ? CommandLine::Mode::kTimedemo
                                             : CommandLine::Mode::kWatch;
    } else if (option == "--record") {
      // The repeat is tested first, so a second --record is refused before its file name is read.
      if (!once(sawRecord) || !fileArgument(result.recordPath)) return false;
    } else if (option == "--data") {
      if (!once(result.dataChosen) || !argument(result.dataChosenFolder)) return false;
      if (result.dataChosenFolder.empty()) {
        error = "--data needs a folder, got an empty one ('.' is the working directory)";
        return false;
      }
    } else if (option == "--audio") {
      if (!once(sawAudio) || !fileArgument(result.audioPath)) return false;
    } else if (option == "--mute") {
      // Here the result's own field doubles as the seen flag, so once both checks and sets it.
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
        // The tests above leave one digit from 1 to 8, so '3' - '0' gives 3; "10" was refused for
        // its length, and an empty value before its first character was looked at.
        result.scale = value[0] - '0';
      }
      // Set for a number and for auto alike, to tell a scale that was asked for from one left
      // alone.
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
    // The program's name and the one option make 2, so --help --version is refused too. An unknown
    // option beside --help has already failed in the loop.
    if (argc != 2) {
      error = std::string(sawHelp ? "--help" : "--version") + " takes nothing else";
      return false;
    }
    result.mode = sawHelp ? Mode::kHelp : Mode::kVersion;
    return true;
  }
  // A timedemo counts as windowed only with --window, which may come before or after it.
  const bool windowShown = result.mode == Mode::kWindow || result.mode == Mode::kWatch ||
                           (result.mode == Mode::kTimedemo && result.timedemoWindow);
  if (result.timedemoWindow && result.mode != Mode::kTimedemo) {
    error = "--window goes only with --timedemo";
    return false;
  }
  // The loop changes the mode only together with scriptOption, so the messages from here on have a
  // name to show.
  if (sawRecord && result.mode != Mode::kWindow) {
    error = scriptOption + " plays a script and takes no --record";
    return false;
  }
  // --replay FILE --scale 2 is refused here; --timedemo FILE --scale 2 is too, with the hint to
  // add --window.
  if (!result.windowOnlyOption.empty() && !windowShown) {
    error = scriptOption + " runs without a window and takes no " + result.windowOnlyOption +
            (result.mode == Mode::kTimedemo ? " (add --window for one)" : "");
    return false;
  }
  if (sawAudio && result.mode != Mode::kReplay) {
    error = "--audio goes only with --replay";
    return false;
  }
  // The check above has already refused --audio outside a replay, so sawAudio here means a replay
  // with a track. Moved before it, --timedemo FILE --audio OUT --mute would pass this test.
  const bool sounds = result.mode == Mode::kWindow || result.mode == Mode::kWatch || sawAudio;
  if ((result.mute || result.noMusic) && !sounds) {
    // With both options given, the message names --mute.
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

}  // namespace velmora
