#pragma once
// The menu in the Win32 window: the shell's settings menu over the
// window's mode, controls and the Windows key names the settings file
// uses. The pads' rumble is the window's to heed (rumble()).
#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>

#include "app/shell/settings_menu.h"
#include "app/win32/controls.h"
#include "app/win32/window_mode.h"

namespace velmora {

class WindowMenu : private MenuHost, public SettingsMenu {
 public:
  // `settingsPath` empty: changes apply but are not written.
  WindowMenu(WindowMode& mode, Controls& controls, GameSound& sound, std::string settingsPath, bool rumble)
      : SettingsMenu(*this, sound, std::move(settingsPath), rumble), mode_(mode), controls_(controls) {}

  // The window, once it is made.
  void Attach(HWND window) { window_ = window; }

 private:
  int32_t WindowScale() const override { return mode_.windowScale(); }
  void SetWindowScale(int32_t scale) override { mode_.ChangeScale(window_, scale); }
  bool Fullscreen() const override { return mode_.fullscreen(); }
  void SetFullscreen(bool on) override;
  bool Autopause() const override { return controls_.autopause(); }
  void SetAutopause(bool on) override { controls_.SetAutopause(on); }
  void SetRumble(bool) override {}
  KeyBindings& Bindings() override { return controls_.keys(); }
  std::string KeyName(int32_t key) const override;
  std::string WhyNotBindable(int32_t key, const std::string& shown) const override;
  bool IsEscape(int32_t key) const override { return key == VK_ESCAPE; }

  WindowMode& mode_;
  Controls& controls_;
  HWND window_ = nullptr;
};

}  // namespace velmora
