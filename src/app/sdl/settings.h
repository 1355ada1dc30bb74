#pragma once
// The Linux window's settings file: where it lies, read with the shared
// reader (app/shell/settings.h) and SDL's key names. The menu writes what
// the player changes in it back (app/shell/settings_text.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/shell/settings.h"

namespace velmora {

// Where the file is looked for: $XDG_CONFIG_HOME/velmora/settings.ini, or
// ~/.config/velmora/settings.ini when XDG_CONFIG_HOME is unset, empty or
// not absolute; empty when neither variable helps.
std::string SettingsPath();

// Reads `path` over `settings`. Returns one message "path:line: what is
// wrong; skipped" for each of the first `shown` lines skipped and
// then "path: and N more lines skipped" (or one message for a file that
// exists but cannot be read, or is larger than kMaxSettingsBytes, of which
// nothing is read); none when the file does not exist.
std::vector<std::string> ReadSettings(const std::string& path, Settings& settings,
                                      size_t shown = kMaxSettingsProblemsShown);

// Why a key cannot be bound to an action (the shell's own keys, Alt), with
// the key written as `shown`; empty when it can.
std::string CannotBind(int32_t key, const std::string& shown);

}  // namespace velmora
