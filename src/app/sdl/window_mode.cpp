/*
 * Moves an SDL window between a scaled window and desktop fullscreen, and finds the scale a
 * display has room for. SetFullscreen saves place, size and maximised state on the way in and
 * restores them on the way out; WindowedPlace reads those saved values while fullscreen and asks
 * SDL otherwise. A scale set during fullscreen voids the saved place, so leaving then sizes the
 * window from the scale.
 */
#include "app/sdl/window_mode.h"

#include <cstdio>

#include "render/canvas.h"

namespace velmora {

void SayFullscreenRefused() { std::fprintf(stderr, "velmora: cannot switch fullscreen: %s\n", SDL_GetError()); }

int32_t AutoScale(SDL_Window* window, int32_t frameWidth, int32_t frameHeight) {
  const int display = window != nullptr ? SDL_GetWindowDisplayIndex(window) : 0;
  SDL_Rect usable;
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return 1;
  // The decorations are known once the window manager has framed the window.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (window == nullptr || SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) {
    top = left = bottom = right = 0;
  }
  // With 1920x1080 usable and a 40-pixel title bar, 1920x1040 is left: a 640x480 frame fits at 2,
  // as 3 would need 1440 rows.
  return LargestScaleWithin(usable.w - left - right, usable.h - top - bottom, frameWidth, frameHeight);
}

void WindowMode::SetWindowScale(int32_t scale) {
  windowScale_ = scale;
  if (fullscreen_) {
    placeKnown_ = false;  // the size to come back to has changed
  } else {
    SDL_SetWindowSize(window_, kScreenWidth * scale, kScreenHeight * scale);
  }
}

bool WindowMode::WindowedPlace(int& x, int& y, int& width, int& height, bool& maximised) const {
  if (fullscreen_) {
    x = x_;
    y = y_;
    width = width_;
    height = height_;
    maximised = maximised_;
    return placeKnown_;
  }
  maximised = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &width, &height);
  return true;
}

bool WindowMode::SetFullscreen(bool on) {
  if (on == fullscreen_) return true;
  if (on) {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // Saved before the switch, after which SDL would report the fullscreen size. A window not yet
    // shown has no place worth restoring.
    placeKnown_ = (flags & SDL_WINDOW_SHOWN) != 0;
    maximised_ = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    SDL_GetWindowPosition(window_, &x_, &y_);
    SDL_GetWindowSize(window_, &width_, &height_);
    // A refusal leaves `fullscreen_` and the cursor as they were.
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
    fullscreen_ = true;
    SDL_ShowCursor(SDL_DISABLE);
    return true;
  }
  if (SDL_SetWindowFullscreen(window_, 0) != 0) return false;
  fullscreen_ = false;
  SDL_ShowCursor(SDL_ENABLE);
  if (placeKnown_ && maximised_) {
    // Its maximised size and place, set by hand, would be a window of
    // that size with its title bar pushed below the screen's top.
    SDL_MaximizeWindow(window_);
  } else if (placeKnown_) {
    SDL_SetWindowSize(window_, width_, height_);
    SDL_SetWindowPosition(window_, x_, y_);
  } else {
    SDL_SetWindowSize(window_, kScreenWidth * windowScale_, kScreenHeight * windowScale_);
  }
  return true;
}

}  // namespace velmora
