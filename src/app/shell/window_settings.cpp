/*
 * Builds the settings in layers: defaults, then the settings file, then the command line, so that
 * the later layer wins.
 */
#include "app/shell/window_settings.h"

#include <cstdio>

namespace velmora {
namespace {

// An option left unset keeps what the file said. Mute and no-music can only switch sound off;
// neither can undo a file that already did.
void ApplyCommandLine(const CommandLine& options, Settings& settings) {
  if (options.scaleGiven) {
    settings.scale = options.scale;
    settings.scaleAuto = options.scaleAuto;
    settings.scaleGiven = true;
  }
  if (options.fullscreen != CommandLine::Choice::kUnset) {
    settings.fullscreen = options.fullscreen == CommandLine::Choice::kOn;
    settings.fullscreenGiven = true;
  }
  if (options.autopause != CommandLine::Choice::kUnset) {
    settings.autopause = options.autopause == CommandLine::Choice::kOn;
  }
  if (options.mute) settings.sound.muted = true;
  if (options.noMusic) settings.sound.music = false;
}

}  // namespace

Settings WindowSettings(const CommandLine& options, const std::string& path, SettingsFileReader read) {
  Settings settings;
  if (!path.empty()) {
    for (const std::string& problem : read(path, settings)) {
      std::fprintf(stderr, "velmora: %s\n", problem.c_str());
    }
  }
  ApplyCommandLine(options, settings);
  return settings;
}

}  // namespace velmora
