#pragma once
// The menu in the Linux window: the shell's settings menu over the SDL
// window's mode, controls and key names.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <utility>

#include "app/shell/settings_menu.h"
#include "app/sdl/controls.h"
#include "app/sdl/window_mode.h"

namespace velmora {

class WindowMenu : private MenuHost, public SettingsMenu {
 public:
  // `settingsPath` empty: changes apply but are not written.
  WindowMenu(WindowMode& mode, Controls& controls, GameSound& sound, std::string settingsPath, bool rumble)
      : SettingsMenu(*this, sound, std::move(settingsPath), rumble), mode_(mode), controls_(controls) {}

 private:
  int32_t WindowScale() const override { return mode_.windowScale(); }
  void SetWindowScale(int32_t scale) override { mode_.SetWindowScale(scale); }
  bool Fullscreen() const override { return mode_.fullscreen(); }
  void SetFullscreen(bool on) override;
  bool Autopause() const override { return controls_.autopause(); }
  void SetAutopause(bool on) override { controls_.SetAutopause(on); }
  void SetRumble(bool on) override { controls_.pads().SetRumble(on); }
  KeyBindings& Bindings() override { return controls_.keys(); }
  std::string KeyName(int32_t key) const override { return SDL_GetKeyName(key); }
  std::string WhyNotBindable(int32_t key, const std::string& shown) const override;
  bool IsEscape(int32_t key) const override { return key == SDLK_ESCAPE; }

  WindowMode& mode_;
  Controls& controls_;
};

}  // namespace velmora
