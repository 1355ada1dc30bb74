/*
 * Answers the settings menu's questions about fullscreen and key names from WindowMode and the
 * Windows key naming.
 */
#include "app/win32/window_menu.h"

#include "app/shell/key_names.h"
#include "app/win32/key_naming.h"

namespace velmora {

void WindowMenu::SetFullscreen(bool on) {
  // Toggle() only flips, so asking for the mode already in force must stop here.
  if (on == mode_.fullscreen()) return;
  if (!mode_.Toggle(window_)) SayFullscreenRefused();
}

std::string WindowMenu::KeyName(int32_t key) const {
  return key < 0 ? std::string() : WindowsKeyName(static_cast<uint32_t>(key));
}

std::string WindowMenu::WhyNotBindable(int32_t key, const std::string& shown) const {
  return CannotBind(WindowsKeyNaming(), key, shown);
}

}  // namespace velmora
