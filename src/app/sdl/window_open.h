#pragma once
// The stages every window of the program goes through as it opens, in this
// order: the settings read, the video started on the display the environment
// names, the hidden window made at its scale, fullscreen entered, the icon
// set once the sheets are loaded, and after showing it, the automatic scale
// fitted to the decorations the desktop gave it.
#include <SDL.h>

#include <cstdint>
#include <string>

#include "app/shell/cli.h"
#include "app/sdl/settings.h"
#include "app/sdl/window_mode.h"
#include "render/surface.h"

namespace velmora {

// An environment variable that is set and not empty.
bool Named(const char* variable);

// The settings file, then the command line over it for this run.
Settings WindowSettings(const CommandLine& options);

// SDL's video on the display that the environment names: 0, or the exit
// code, the reason said on standard error.
int OpenVideo();

// A hidden, resizable window of the frame at the settings' scale (the one
// that fits the desktop, for auto), its `scale` given back; null, the
// reason said, when none can be made. SDL stays started either way.
SDL_Window* CreateFrameWindow(const std::string& title, const Settings& settings, int32_t& scale);

// Fills the screen when the settings ask for it; a refusal is said and the
// window stays.
void EnterFullscreenIfSet(WindowMode& mode, const Settings& settings);

// The hero's icon from the loaded hero sheet; without one the window keeps
// the desktop's default icon.
void SetIcon(SDL_Window* window, const Surface& heroSheet);

// With the automatic scale: now that the window manager has framed the
// shown window, its decorations must fit too.
void FitAutoScale(SDL_Window* window, WindowMode& mode, const Settings& settings);

// Neither hidden nor minimised.
bool Visible(SDL_Window* window);

}  // namespace velmora
