#pragma once
// The menu of a window as the window's settings see it: fills the shell's
// menu model with what the window has now (the scale, fullscreen,
// autopause, rumble, the sound, the keys of each action), applies what the
// player changes at once through the window, and writes each change into
// the settings file, keeping the rest of the file as it was. The same for
// every window; what differs is behind MenuHost.
#include <array>
#include <cstdint>
#include <string>

#include "app/shell/bindings.h"
#include "app/shell/game_sound.h"
#include "app/shell/menu.h"

namespace velmora {

// What the menu asks of its window.
class MenuHost {
 public:
  virtual ~MenuHost() = default;
  virtual int32_t WindowScale() const = 0;
  virtual void SetWindowScale(int32_t scale) = 0;
  virtual bool Fullscreen() const = 0;
  // A refusal is said by the window; Fullscreen() then tells how it stayed.
  virtual void SetFullscreen(bool on) = 0;
  virtual bool Autopause() const = 0;
  virtual void SetAutopause(bool on) = 0;
  virtual void SetRumble(bool on) = 0;
  virtual KeyBindings& Bindings() = 0;
  // The key's name as the settings file writes it; empty for a key it has
  // no name for.
  virtual std::string KeyName(int32_t key) const = 0;
  // Why the key cannot be bound (the shell's own keys, Alt), with the key
  // written as `shown`; empty when it can.
  virtual std::string WhyNotBindable(int32_t key, const std::string& shown) const = 0;
  // Escape, which gives up the wait for a key.
  virtual bool IsEscape(int32_t key) const = 0;
};

class SettingsMenu {
 public:
  // `settingsPath` empty: changes apply but are not written.
  SettingsMenu(MenuHost& host, GameSound& sound, std::string settingsPath, bool rumble);

  Menu& menu() { return menu_; }
  const Menu& menu() const { return menu_; }

  void Open(int32_t maxScale);
  // Applies a command that changes a setting, and writes it down.
  void Apply(MenuCommand command);
  // The key pressed while the menu waits for one (Escape gives up).
  void KeyForAction(int32_t key);
  bool rumble() const { return rumble_; }
  // Each action's keys as shown, as bound now.
  const std::array<std::string, kMenuActionCount>& Keys() {
    FillKeys();
    return menu_.values().keys;
  }

 private:
  void FillKeys();
  void Save(const std::string& section, const std::string& name, const std::string& value);

  MenuHost& host_;
  GameSound& sound_;
  std::string settingsPath_;
  bool rumble_;
  Menu menu_;
};

}  // namespace velmora
