#pragma once
// The settings a window runs with, in every window: the player's settings
// file, each of its problems said on standard error, then what this run's
// command line chose over it. The platform gives only where its file lies
// and how it reads it.
#include <string>
#include <vector>

#include "app/shell/cli.h"
#include "app/shell/settings.h"

namespace velmora {

// Reads the file at `path` over `settings`: the problems to say, none when
// the file does not exist.
using SettingsFileReader = std::vector<std::string> (*)(const std::string& path, Settings& settings);

// The file at `path` (none when `path` is empty) read by `read`, then the
// command line's scale, fullscreen, autopause, mute and music over it.
Settings WindowSettings(const CommandLine& options, const std::string& path, SettingsFileReader read);

}  // namespace velmora
