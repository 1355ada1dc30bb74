/*
 * Draws one frame into the window's pixels and sends the window system only what changed. Present
 * gets a surface from SDL, or from X11Blit once SDL has none, works out where the frame goes, and
 * compares surface, size, place and overlays with those of the last successful present. A
 * difference marks the frame stale, so the border is filled again and the whole window sent;
 * otherwise the rectangles from FramePresenter::Show are sent. Title keys, menu and pause mark are
 * drawn after the frame, straight into the window's pixels, so the frame itself stays untouched.
 */
#include "app/sdl/presenter.h"

#include "app/shell/menu_drawing.h"
#include "app/shell/pause_mark.h"
#include "app/shell/title_keys.h"

namespace velmora {
namespace {

bool LayoutOf(const SDL_PixelFormat& format, PixelLayout& layout) {
  // Indexed colours have no channel shifts to copy, and only pixels of two to four bytes are
  // handled.
  if (format.palette != nullptr || format.BytesPerPixel < 2 || format.BytesPerPixel > 4) return false;
  layout.bytesPerPixel = format.BytesPerPixel;
  layout.redShift = format.Rshift;
  layout.greenShift = format.Gshift;
  layout.blueShift = format.Bshift;
  layout.redLoss = format.Rloss;
  layout.greenLoss = format.Gloss;
  layout.blueLoss = format.Bloss;
  // The whole alpha mask set makes a pixel opaque; it is zero where the format has no alpha.
  layout.opaqueBits = format.Amask;
  return true;
}

}  // namespace

bool Presenter::Present(const Surface& frame, const RowSpans& written, const WindowMode& mode, bool paused,
                        const Menu* menu, const std::vector<std::string>* titleKeys, std::string& error) {
  // A closed menu counts as none, so the tests below need only look at the pointer.
  if (menu != nullptr && !menu->open()) menu = nullptr;
  // Over the whole picture, as the pause mark is.
  if (menu != nullptr) paused = true;
  SDL_Surface* surface = nullptr;
  // Once the Xlib path is open, SDL is not asked for a surface again.
  if (!x11_.open()) {
    surface = SDL_GetWindowSurface(window_);
    // A screen SDL has no pixel format for: drawn the same, sent by Xlib.
    // SDL's reason is kept only on the way there, not copied every frame.
    if (surface == nullptr) {
      const std::string reason = SDL_GetError();
      if (!x11_.Open(window_, error)) {
        // The caller hears why SDL gave no surface, in place of the reason the Xlib path failed.
        error = reason;
        return false;
      }
    }
  }
  if (surface == nullptr) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    surface = x11_.Canvas(width, height);
    if (surface == nullptr) {
      error = SDL_GetError();
      return false;
    }
  }
  PixelTarget target;
  if (!LayoutOf(*surface->format, target.layout)) {
    error = std::string("the window's pixel format ") + SDL_GetPixelFormatName(surface->format->format) +
            " is not supported";
    return false;
  }
  const FramePlace place = mode.Place(surface->w, surface->h, frame.width, frame.height);
  // A screen smaller than the frame shows it shrunk, all of it every time:
  // few pixels, and the written spans are the frame's, not the shrunk one's.
  const bool shrunk = place.shrink > 1;
  if (shrunk) ShrinkFrame(frame, place.shrink, shrunk_);
  const Surface& shown = shrunk ? shrunk_ : frame;
  // The mark, shown or taken away, is drawn over the whole picture.
  if (surface != surface_ || surface->w != width_ || surface->h != height_ || paused || markShown_ || shrunk ||
      (titleKeys != nullptr) != keysShown_ ||
      place.scale != place_.scale || place.x != place_.x || place.y != place_.y) {
    frames_.Invalidate();
  }
  // Read once, so that the border fill and the choice of what to send agree.
  const bool whole = frames_.stale();
  // A surface that needs locking has valid pixels only while locked, so this comes before the
  // pointer is read, and the unlock before the update.
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
    error = SDL_GetError();
    return false;
  }
  target.pixels = static_cast<uint8_t*>(surface->pixels);
  target.width = surface->w;
  target.height = surface->h;
  target.pitch = surface->pitch;
  if (whole) FillAroundFrame(shown, place, target);
  // Show works in coordinates of the frame's corner, so the place is added to its rectangles
  // before they are sent: with place.x 100, a rectangle at x 8 goes out at 108.
  PixelTarget inner = InsideFrame(target, place);
  const std::vector<WindowRect>& changed = frames_.Show(shown, written, place.scale, inner);
  TitleKeysPlace keysPlace;
  if (titleKeys != nullptr) {
    // Over whatever of the frame under it changed, every time.
    keysPlace = PlaceTitleKeys(place.x, place.y, shown.width, place.scale);
    DrawTitleKeys(target, keysPlace, *titleKeys);
  }
  if (menu != nullptr) {
    const std::vector<MenuLine> lines = menu->Lines();
    menuLayout_ = LayOutMenu(place.x, place.y, shown.width, shown.height, place.scale, lines.size());
    DrawMenu(target, menuLayout_, lines, menu->selected());
  } else if (paused) {
    // The mark grows with the frame: at scale 2 the unit is 6 window pixels.
    const int32_t unit = 3 * place.scale;
    DrawPauseMark(target, place.x + shown.width * place.scale / 2, place.y + shown.height * place.scale / 2, unit);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);

  int result = 0;
  rects_.clear();
  if (whole) {
    rects_.push_back(SDL_Rect{0, 0, surface->w, surface->h});
    // Widened before multiplying, so the product is not computed in int.
    pixelsSent_ += int64_t{surface->w} * surface->h;
    ++wholePresents_;
  } else {
    for (const WindowRect& r : changed) {
      rects_.push_back(SDL_Rect{place.x + r.x, place.y + r.y, r.w, r.h});
      pixelsSent_ += int64_t{r.w} * r.h;
    }
    // The keys were drawn again over the changed pixels, so their whole rectangle goes out too;
    // with no change the window already shows them. Where it overlaps a changed rectangle, those
    // pixels are counted twice.
    if (titleKeys != nullptr && !changed.empty()) {
      rects_.push_back(SDL_Rect{keysPlace.x, keysPlace.y, keysPlace.width, keysPlace.height});
      pixelsSent_ += int64_t{keysPlace.width} * keysPlace.height;
    }
  }
  if (x11_.open()) {
    for (const SDL_Rect& r : rects_) {
      if (!x11_.Send(r, error)) return false;
    }
  } else if (whole) {
    result = SDL_UpdateWindowSurface(window_);
  } else if (!rects_.empty()) {
    // With no rectangle to send, nothing is called and result stays 0, which counts as success.
    result = SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
  }
  if (result != 0) {
    error = SDL_GetError();
    return false;
  }
  // Reached only when everything was sent: after a failure the next call still compares with the
  // last present that succeeded. Remembering the mark makes the first present without it redraw
  // the whole picture, which wipes it away.
  surface_ = surface;
  width_ = surface->w;
  height_ = surface->h;
  place_ = place;
  markShown_ = paused;
  keysShown_ = titleKeys != nullptr;
  return true;
}

}  // namespace velmora
