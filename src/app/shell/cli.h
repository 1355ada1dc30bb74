#pragma once
#include <string>
#include <vector>

namespace velmora {

struct CommandLine {
  enum class Mode { kWindow, kReplay, kTimedemo, kWatch, kHelp, kVersion };
  Mode mode = Mode::kWindow;
  std::string replayPath;  // the script of --replay, --timedemo and --watch
  std::string recordPath;  // empty: no recording
  int scale = 1;           // whole-pixel window scale, 1 to 8
  bool timedemoWindow = false;  // --timedemo also shows each frame in a window
  // --data DIR: the one folder to read the stage and the sheets from.
  bool dataChosen = false;
  std::string dataChosenFolder;
  // Not options: the folder the stage and the sheets are read from (empty:
  // the working directory), and every folder that was looked in, in order
  // (DataFolderSearch), for a message to name. Set once the line is read.
  std::string dataFolder;
  std::vector<std::string> dataSearched;
  // The Linux window's own options; each unset one is left to the settings file.
  enum class Choice { kUnset, kOn, kOff };
  bool scaleGiven = false;
  bool scaleAuto = false;  // --scale auto: the largest that fits the desktop
  Choice fullscreen = Choice::kUnset;  // --fullscreen, --windowed
  Choice autopause = Choice::kUnset;   // --autopause, --no-autopause
  // Sound: --replay's offline render of the sound track (empty: none),
  // --mute and --no-music (play, --watch and --audio).
  std::string audioPath;
  bool mute = false;
  bool noMusic = false;
  // The first option given that only the Linux window has, for programs
  // without it to refuse; empty when none.
  std::string windowOnlyOption;
};

// False with a one-line `error` for an unknown option, a missing or bad
// argument, an option given twice, or --help or --version with anything
// else.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& result, std::string& error);

// The one-line reminder printed after a command-line error.
constexpr const char* kUsageHint =
    "usage: velmora [--scale N|auto] [--fullscreen|--windowed] [--no-autopause] [--mute] [--no-music] [--record FILE] | "
    "--replay FILE [--audio OUT.wav] | "
    "--watch FILE [--scale N|auto] [--fullscreen|--windowed] | --timedemo FILE [--window ...] | --help | --version; "
    "--data DIR with any of them";

}  // namespace velmora
