#pragma once
// Where SDL has no pixel format for the screen (an 8-bit one: a PseudoColor
// visual, or an 8-bit TrueColor visual laid out as SDL knows none), the
// window's pixels are sent with Xlib: a frame drawn in 32-bit XRGB goes to
// the window converted to its visual, by its colour masks or, for a
// colormap, to the nearest colour it holds.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace velmora {

class X11Blit {
 public:
  X11Blit();
  ~X11Blit();
  X11Blit(const X11Blit&) = delete;
  X11Blit& operator=(const X11Blit&) = delete;

  // Ties to the window; false with the reason when it is no X11 window.
  bool Open(SDL_Window* window, std::string& error);
  bool open() const;

  // A surface of the window's size to draw in, XRGB8888; null on failure.
  SDL_Surface* Canvas(int width, int height);
  // Sends that rectangle of the canvas to the window.
  bool Send(const SDL_Rect& rect, std::string& error);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace velmora
