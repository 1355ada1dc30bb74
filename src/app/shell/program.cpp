/*
 * Turns a command line into one run and its exit code. Parsing comes first, then help and version,
 * which need no game data. After that the data folder is found and stored in the options, the
 * output names are checked against the files to be read, and the mode picks a replay, a timed run
 * or one of the shell's windows.
 */
#include "app/shell/program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/audio_render.h"
#include "app/shell/build_info.h"
#include "app/shell/data_folder.h"
#include "app/shell/exit_codes.h"
#include "app/shell/printable.h"
#include "app/shell/read_files.h"
#include "app/shell/replay.h"
#include "app/shell/timedemo.h"

namespace velmora {
namespace {

// `what` is the option named in the message when the shell left `run` empty; calling an empty
// std::function would throw.
int Windowed(const std::function<int(const CommandLine&)>& run, const char* what,
             const CommandLine& options) {
  if (run) return run(options);
  std::fprintf(stderr, "velmora: %s is not available in this build (%s)\n", what, kUsageHint);
  return kExitUsage;
}

// A recording or a sound track named after a file the run reads would
// destroy it before it is read: said, and nothing runs.
std::string OutputOverRead(const CommandLine& options) {
  // The data folder must be settled by now, since the paths compared are built from it.
  std::vector<ReadFile> read = GameFiles(options.dataFolder);
  if (!options.replayPath.empty()) read.push_back({options.replayPath, "the script it replays"});
  const std::pair<const char*, const std::string*> outputs[] = {{"--record", &options.recordPath},
                                                                 {"--audio", &options.audioPath}};
  for (const auto& [option, path] : outputs) {
    if (path->empty()) continue;
    const std::string lost = OverwrittenBy(*path, read);
    if (!lost.empty()) {
      return std::string(option) + " " + Printable(*path) + ": it is " + lost +
             ", which writing there would destroy; give another file";
    }
  }
  return "";
}

}  // namespace

int RunProgram(int argc, const char* const* argv, const ProgramShell& shell) {
  CommandLine options;
  std::string error;
  if (!ParseCommandLine(argc, argv, options, error)) {
    std::fprintf(stderr, "velmora: %s (%s)\n", error.c_str(), kUsageHint);
    return kExitUsage;
  }
  using Mode = CommandLine::Mode;
  if (options.mode == Mode::kHelp || options.mode == Mode::kVersion) {
    const std::string text =
        options.mode == Mode::kHelp ? UsageText(shell.program) : std::string("velmora ") + kVersion + "\n";
    // Cleared first because a failed write need not set errno; a zero is then reported as EIO
    // rather than as an older, unrelated error. The flush belongs to the test, since stdout may be
    // buffered and a full disk may show only when the text is really written.
    errno = 0;
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
      std::fprintf(stderr, "velmora: cannot write the %s to standard output: %s\n",
                   options.mode == Mode::kHelp ? "usage" : "version", std::strerror(errno != 0 ? errno : EIO));
      return kExitOutputFailed;
    }
    return 0;
  }
  // Every way of playing reads the stage and the sheets from the same place.
  const DataPlaces places =
      BuiltDataPlaces(shell.programFolder, options.dataChosen ? &options.dataChosenFolder : nullptr);
  options.dataSearched = DataFolderSearch(places);
  options.dataFolder = FindDataFolder(places);
  // Comes before any mode runs, because opening an output could already empty the file.
  if (const std::string lost = OutputOverRead(options); !lost.empty()) {
    std::fprintf(stderr, "velmora: %s\n", lost.c_str());
    return kExitUsage;
  }
  const CanvasOpener openCanvas = [&](int& exitCode) { return shell.openReplayCanvas(options.dataFolder, exitCode); };
  if (options.mode == Mode::kReplay) {
    // Stays empty when the shell has no check; a wrapper around an empty function would look
    // present and throw when called.
    std::function<void()> checkSheets;
    if (shell.checkReplaySheets) checkSheets = [&]() { shell.checkReplaySheets(options.dataFolder); };
    if (!options.audioPath.empty()) {
      SoundSettings sound;
      sound.muted = options.mute;
      sound.music = !options.noMusic;
      return RunReplayWithAudio(options.replayPath, options.dataFolder, options.audioPath, sound, openCanvas,
                                checkSheets);
    }
    return RunReplay(options.replayPath, options.dataFolder, openCanvas, checkSheets);
  }
  // Must come before the plain timedemo test below, which would otherwise take this case too and
  // run it without a window.
  if (options.mode == Mode::kTimedemo && options.timedemoWindow) {
    return Windowed(shell.runTimedemoWindow, "--timedemo --window", options);
  }
  if (options.mode == Mode::kTimedemo) return RunTimedemo(options.replayPath, options.dataFolder, openCanvas);
  if (options.mode == Mode::kWatch) return Windowed(shell.runWatch, "--watch", options);
  return shell.runWindow(options);
}

}  // namespace velmora
