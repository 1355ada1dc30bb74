#pragma once
// The player's settings file: window scale, fullscreen, autopause, rumble,
// the sound's volumes and mute, and key bindings, read once at start. A
// missing file is fine; a line that cannot be understood is reported and
// skipped, never fatal. The menu writes what the player changes in it back
// (app/shell/settings_text.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/sdl/bindings.h"
#include "app/shell/game_sound.h"

namespace velmora {

struct Settings {
  int scale = 1;           // 1 to 8
  bool scaleAuto = false;  // the largest scale that fits the desktop
  bool fullscreen = false;
  bool autopause = true;
  bool rumble = true;      // a pad with a motor rumbles when the hero is hurt
  SoundSettings sound;  // effects-volume, music-volume, mute
  KeyBindings keys;
};

// Where the file is looked for: $XDG_CONFIG_HOME/velmora/settings.ini, or
// ~/.config/velmora/settings.ini when XDG_CONFIG_HOME is unset, empty or
// not absolute; empty when neither variable helps.
std::string SettingsPath();

// The largest settings file read: 1 MiB, thousands of times what one needs.
constexpr uint64_t kMaxSettingsBytes = uint64_t{1} << 20;
// The skipped lines named one by one; the rest are counted.
constexpr size_t kMaxSettingsProblemsShown = 5;

// Reads `path` over `settings`. Returns one message "path:line: what is
// wrong" for each of the first `shown` lines skipped and
// then "path: and N more lines skipped" (or one message for a file that
// exists but cannot be read, or is larger than kMaxSettingsBytes, of which
// nothing is read); none when the file does not exist.
std::vector<std::string> ReadSettings(const std::string& path, Settings& settings,
                                      size_t shown = kMaxSettingsProblemsShown);

// Why a key cannot be bound to an action (the shell's own keys, Alt), with
// the key written as `shown`; empty when it can.
std::string CannotBind(int32_t key, const std::string& shown);

}  // namespace velmora
