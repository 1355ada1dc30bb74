#include "app/sdl/window_open.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/sdl/window_title.h"
#include "app/shell/hero_icon.h"
#include "app/shell/window_fit.h"
#include "app/shell/window_settings.h"
#include "render/canvas.h"

namespace velmora {
namespace {

int CannotOpenWindow(const char* what) {
  const char* display = std::getenv("DISPLAY");
  std::fprintf(stderr, "velmora: cannot open a window: %s%s%s: %s\n", what,
               display != nullptr ? " at DISPLAY=" : "", display != nullptr ? display : "", SDL_GetError());
  return 1;
}

// Whether SDL can give a window of this format a surface of its own pixels
// that the frame copy writes.
bool SurfaceWritable(Uint32 format) {
  return format != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_INDEXED(format) &&
         SDL_BYTESPERPIXEL(format) >= 2;
}

}  // namespace

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0';
}

Settings WindowSettings(const CommandLine& options) {
  return WindowSettings(options, SettingsPath(), [](const std::string& path, Settings& settings) {
    return ReadSettings(path, settings);
  });
}

int OpenVideo() {
  // Only a display that the environment names. Left to itself SDL would try
  // :0 when DISPLAY is unset, and when no display answers it would run on
  // with an offscreen "window" that nobody can see.
  std::string drivers;
  if (Named("DISPLAY")) drivers = "x11";
  if (Named("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  if (!Named("SDL_VIDEODRIVER")) {
    if (drivers.empty()) {
      std::fprintf(stderr, "velmora: cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
      return 1;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL drops the click that gives a window the focus; here clicks are no
  // game input, and that one is how a player comes back to a window that
  // paused by itself.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return CannotOpenWindow("no display");
  return 0;
}

SDL_Window* CreateFrameWindow(const std::string& title, const Settings& settings, int32_t& scale) {
  // Never larger than the desktop's usable area; with no scale asked for,
  // the largest that fits with room to spare.
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
  const int32_t asked = settings.scaleGiven && !settings.scaleAuto ? settings.scale : 0;
  const ScaleChoice choice = ChooseScale(asked, usable.w, usable.h, kScreenWidth, kScreenHeight);
  scale = choice.scale;
  if (choice.lowered && !settings.scaleFromState) {
    std::fprintf(stderr, "velmora: scale %d does not fit the screen's %dx%d usable pixels; using %d\n",
                 static_cast<int>(asked), usable.w, usable.h, static_cast<int>(scale));
  }
  // A screen whose pixels SDL cannot write itself (one 30 bits deep) is
  // drawn through a texture that SDL converts to it, in a window made for
  // that from the start (made over later, it would hide and show itself);
  // everywhere else the window's own surface is written directly, many
  // times cheaper.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && !SurfaceWritable(desktop.format)) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    flags |= SDL_WINDOW_OPENGL;
  }
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        kScreenWidth * scale, kScreenHeight * scale, flags);
  if (window == nullptr && (flags & SDL_WINDOW_OPENGL) != 0) {
    // No OpenGL either (an 8-bit screen): the presenter sends the pixels
    // through Xlib itself.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              kScreenWidth * scale, kScreenHeight * scale, flags & ~SDL_WINDOW_OPENGL);
  }
  if (window == nullptr) {
    CannotOpenWindow("no window");
    return nullptr;
  }
  // Smaller, the frame would have to shrink; at this size all of it shows.
  // A screen smaller than that still gets a window it can hold.
  SDL_SetWindowMinimumSize(window, usable.w > 0 ? std::min(kScreenWidth, usable.w) : kScreenWidth,
                           usable.h > 0 ? std::min(kScreenHeight, usable.h) : kScreenHeight);
  SDL_StopTextInput();
  SetWindowTitle(window, title);
  return window;
}

void EnterFullscreenIfSet(WindowMode& mode, const Settings& settings) {
  if (settings.fullscreen && !mode.SetFullscreen(true)) {
    std::fprintf(stderr, "velmora: cannot fill the screen, staying in a window: %s\n", SDL_GetError());
  }
}

void SetIcon(SDL_Window* window, const Surface& heroSheet) {
  Icon icon = HeroIcon(heroSheet);
  if (icon.argb.empty()) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.argb.data(), icon.width, icon.height, 32,
                                                            icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;  // the window keeps the desktop's default icon
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}


void FitAutoScale(SDL_Window* window, WindowMode& mode, const Settings& settings) {
  if (mode.fullscreen()) return;
  // The decorations too must fit, now that the window manager has framed
  // the window. A window of the size its scale gives only: one given back
  // its last size and place keeps them.
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (width != kScreenWidth * mode.windowScale() || height != kScreenHeight * mode.windowScale()) return;
  const int32_t fits = AutoScale(window, kScreenWidth, kScreenHeight);
  if (fits < mode.windowScale()) {
    if (settings.scaleGiven && !settings.scaleAuto && !settings.scaleFromState) {
      std::fprintf(stderr, "velmora: scale %d and the window's frame do not fit the screen; using %d\n",
                   static_cast<int>(mode.windowScale()), static_cast<int>(fits));
    }
    mode.SetWindowScale(fits);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

bool Visible(SDL_Window* window) {
  return (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

}  // namespace velmora
