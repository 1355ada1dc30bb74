#pragma once
// A window that shows the 640x480 frame either as a window of a whole-pixel
// scale or filling the screen (desktop fullscreen, the frame as large as
// whole pixels allow, centred on black, no mouse cursor). Leaving fullscreen
// gives the window back its size and place. Every SDL view of the frame can
// use it.
#include <SDL.h>

#include <cstdint>

#include "app/shell/frame_place.h"

namespace velmora {

// The scale, 1 to 8, whose window fits the usable area of a display: of
// the window's display with the decorations it has, or, before there is a
// window, of the first display with the frame alone. 1 when that cannot be
// known.
int32_t AutoScale(SDL_Window* window, int32_t frameWidth, int32_t frameHeight);

// Says on standard error, with SDL's reason, that the window system refused
// a switch into or out of fullscreen; the mode stays as it was.
void SayFullscreenRefused();

class WindowMode {
 public:
  WindowMode(SDL_Window* window, int32_t windowScale) : window_(window), windowScale_(windowScale) {}

  bool fullscreen() const { return fullscreen_; }
  int32_t windowScale() const { return windowScale_; }
  // The window's size for `scale`, also when it is not the one in use.
  void SetWindowScale(int32_t scale);

  // Switches; false with SDL's reason when the window system refused.
  bool SetFullscreen(bool on);
  bool Toggle() { return SetFullscreen(!fullscreen_); }

  // The window's place and size out of fullscreen (now, or as it will be
  // given back), and whether it is (or will come back) maximised; false
  // when that is not known.
  bool WindowedPlace(int& x, int& y, int& width, int& height, bool& maximised) const;

  // Where the frame goes in a client area of this size now.
  FramePlace Place(int32_t clientWidth, int32_t clientHeight, int32_t frameWidth, int32_t frameHeight) const {
    return FitFrame(clientWidth, clientHeight, frameWidth, frameHeight);
  }

 private:
  SDL_Window* window_;
  int32_t windowScale_;
  bool fullscreen_ = false;
  // The window's place and size before it went fullscreen.
  bool placeKnown_ = false;
  bool maximised_ = false;  // and maximised: it comes back maximised
  int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
};

}  // namespace velmora
