#pragma once
// Shows the back buffer through the window's own surface, only the pixels
// that changed, where the window mode puts the frame.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/shell/frame_copy.h"
#include "app/shell/frame_place.h"
#include "app/shell/menu.h"
#include "app/sdl/window_mode.h"
#include "app/sdl/x11_blit.h"
#include "render/row_spans.h"
#include "render/surface.h"

namespace velmora {

// Shows the back buffer through the window's own surface. SDL's accelerated
// path falls back to software OpenGL where there is no GPU and costs many
// times more per frame than this copy. Only the pixels that changed go to
// the window system, in a few rectangles of one update.
class Presenter {
 public:
  explicit Presenter(SDL_Window* window) : window_(window) { rects_.reserve(FramePresenter::kMaxRects); }

  // The window was resized or its surface is otherwise new: refill the
  // border around the frame on the next present.
  void Invalidate() { frames_.Invalidate(); }

  // Window pixels handed to the window system so far, and frame pixels
  // that changed.
  int64_t pixelsSent() const { return pixelsSent_; }
  int64_t pixelsChanged() const { return frames_.pixelsChanged(); }
  // Presents that sent the whole window: the first, and after the window
  // system lost what it showed.
  int64_t wholePresents() const { return wholePresents_; }

  // Shows the frame where `mode` puts it; with `paused`, the pause mark
  // over it, or with `menu` open the menu, and with `titleKeys` the keys
  // along its top, in the window's pixels only.
  bool Present(const Surface& frame, const RowSpans& written, const WindowMode& mode, bool paused,
               const Menu* menu, const std::vector<std::string>* titleKeys, std::string& error);
  // Where the last present put the frame, and the menu over it.
  const FramePlace& place() const { return place_; }
  const MenuLayout& menuLayout() const { return menuLayout_; }

 private:
  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  FramePresenter frames_;
  Surface shrunk_;  // the frame as a screen smaller than it shows it
  std::vector<SDL_Rect> rects_;
  int64_t pixelsSent_ = 0;
  int64_t wholePresents_ = 0;
  FramePlace place_;
  bool markShown_ = false;
  bool keysShown_ = false;
  MenuLayout menuLayout_;
  X11Blit x11_;  // only where SDL cannot write the window's pixels
};

}  // namespace velmora
