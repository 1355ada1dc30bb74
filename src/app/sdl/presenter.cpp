#include "app/sdl/presenter.h"

#include "app/sdl/pause_mark.h"

namespace velmora {
namespace {

bool LayoutOf(const SDL_PixelFormat& format, PixelLayout& layout) {
  if (format.palette != nullptr || format.BytesPerPixel < 2 || format.BytesPerPixel > 4) return false;
  layout.bytesPerPixel = format.BytesPerPixel;
  layout.redShift = format.Rshift;
  layout.greenShift = format.Gshift;
  layout.blueShift = format.Bshift;
  layout.redLoss = format.Rloss;
  layout.greenLoss = format.Gloss;
  layout.blueLoss = format.Bloss;
  layout.opaqueBits = format.Amask;
  return true;
}

}  // namespace

bool Presenter::Present(const Surface& frame, const RowSpans& written, const WindowMode& mode, bool paused,
                        std::string& error) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    error = SDL_GetError();
    return false;
  }
  PixelTarget target;
  if (!LayoutOf(*surface->format, target.layout)) {
    error = std::string("the window's pixel format ") + SDL_GetPixelFormatName(surface->format->format) +
            " is not supported";
    return false;
  }
  const FramePlace place = mode.Place(surface->w, surface->h, frame.width, frame.height);
  // The mark, shown or taken away, is drawn over the whole picture.
  if (surface != surface_ || surface->w != width_ || surface->h != height_ || paused || markShown_ ||
      place.scale != place_.scale || place.x != place_.x || place.y != place_.y) {
    frames_.Invalidate();
  }
  const bool whole = frames_.stale();
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
    error = SDL_GetError();
    return false;
  }
  target.pixels = static_cast<uint8_t*>(surface->pixels);
  target.width = surface->w;
  target.height = surface->h;
  target.pitch = surface->pitch;
  if (whole) FillAroundFrame(frame, place, target);
  PixelTarget inner = InsideFrame(target, place);
  const std::vector<WindowRect>& changed = frames_.Show(frame, written, place.scale, inner);
  if (paused) {
    const int32_t unit = 3 * place.scale;
    DrawPauseMark(target, place.x + frame.width * place.scale / 2, place.y + frame.height * place.scale / 2, unit);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);

  int result = 0;
  if (whole) {
    result = SDL_UpdateWindowSurface(window_);
    pixelsSent_ += int64_t{surface->w} * surface->h;
    ++wholePresents_;
  } else if (!changed.empty()) {
    rects_.clear();
    for (const WindowRect& r : changed) {
      rects_.push_back(SDL_Rect{place.x + r.x, place.y + r.y, r.w, r.h});
      pixelsSent_ += int64_t{r.w} * r.h;
    }
    result = SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
  }
  if (result != 0) {
    error = SDL_GetError();
    return false;
  }
  surface_ = surface;
  width_ = surface->w;
  height_ = surface->h;
  place_ = place;
  markShown_ = paused;
  return true;
}

}  // namespace velmora
