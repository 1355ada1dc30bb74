#pragma once
// The Win32 window's settings file: %APPDATA%\velmora\settings.ini, read
// with the shared reader (the same keys, the same messages as on Linux),
// its name opened through the UTF-16 API.
#include <string>
#include <vector>

#include "app/shell/cli.h"
#include "app/shell/settings.h"

namespace velmora {

// %APPDATA%\velmora\settings.ini in UTF-8; empty when APPDATA is not set.
std::string SettingsPath();

// Reads `path` over `settings`: one message "path:line: what is wrong;
// skipped" for every line skipped (or one for a file that exists but cannot
// be read);
// none when the file does not exist.
std::vector<std::string> ReadSettings(const std::string& path, Settings& settings);

// The settings file with the command line over it; each problem with the
// file said on standard error.
Settings WindowSettings(const CommandLine& options);

}  // namespace velmora
