/*
 * Carries out the settings menu's fullscreen switch, reporting a refusal on standard error, and
 * answers its key check.
 */
#include "app/sdl/window_menu.h"

#include "app/sdl/settings.h"

namespace velmora {

void WindowMenu::SetFullscreen(bool on) {
  if (!mode_.SetFullscreen(on)) SayFullscreenRefused();
}

std::string WindowMenu::WhyNotBindable(int32_t key, const std::string& shown) const {
  return CannotBind(key, shown);
}

}  // namespace velmora
