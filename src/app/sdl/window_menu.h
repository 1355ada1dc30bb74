#pragma once
// The menu in the Linux window: fills the shell's menu model with what the
// window has now (the scale, fullscreen, autopause, rumble, the keys of
// each action), applies what the player changes at once, and writes each
// change into the settings file, keeping the rest of the file as it was.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "app/shell/game_sound.h"
#include "app/shell/menu.h"
#include "app/sdl/controls.h"
#include "app/sdl/window_mode.h"

namespace velmora {

class WindowMenu {
 public:
  // `settingsPath` empty: changes apply but are not written.
  WindowMenu(WindowMode& mode, Controls& controls, GameSound& sound, std::string settingsPath, bool rumble)
      : mode_(mode), controls_(controls), sound_(sound), settingsPath_(std::move(settingsPath)), rumble_(rumble) {}

  Menu& menu() { return menu_; }
  const Menu& menu() const { return menu_; }

  void Open(int32_t maxScale);
  // Applies a command that changes a setting, and writes it down.
  void Apply(MenuCommand command);
  // The key pressed while the menu waits for one (Escape gives up).
  void KeyForAction(int32_t keycode);
  bool rumble() const { return rumble_; }
  // Each action's keys as shown, as bound now.
  const std::array<std::string, kMenuActionCount>& Keys() {
    FillKeys();
    return menu_.values().keys;
  }

 private:
  void FillKeys();
  void Save(const std::string& section, const std::string& name, const std::string& value);

  WindowMode& mode_;
  Controls& controls_;
  GameSound& sound_;
  std::string settingsPath_;
  bool rumble_;
  Menu menu_;
};

}  // namespace velmora
