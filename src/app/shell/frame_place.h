#pragma once
// Where the 640x480 frame goes in a window's client area, and how large.
// In a window the frame sits at the chosen scale in the top-left corner with
// white around it, as the game has always shown it; filling the screen it is
// magnified by the largest whole number that fits, centred, black around,
// or, on a screen smaller than the frame, shrunk by the smallest whole
// number that makes all of it fit, so that the panel still shows.
// Free of SDL headers so the unit tests can check it; shared by every SDL
// view of the frame.
#include <algorithm>
#include <cstdint>

#include "app/shell/frame_copy.h"
#include "render/surface.h"

namespace velmora {

constexpr int32_t kMaxScale = 8;

struct FramePlace {
  int32_t scale = 1;
  int32_t shrink = 1;  // above 1: the frame is shown at 1/shrink of its size (and scale is 1)
  int32_t x = 0;  // top-left corner of the scaled frame in the client area
  int32_t y = 0;
  Pixel border = kWhite;  // everything around the frame
};

// The largest whole scale, 1 to kMaxScale, at which a frameWidth x
// frameHeight picture fits into width x height; 1 when none does.
constexpr int32_t LargestScaleWithin(int32_t width, int32_t height, int32_t frameWidth, int32_t frameHeight) {
  if (frameWidth <= 0 || frameHeight <= 0) return 1;
  const int32_t fits = std::min(width / frameWidth, height / frameHeight);
  return std::clamp(fits, int32_t{1}, kMaxScale);
}

constexpr FramePlace PlaceFrame(int32_t clientWidth, int32_t clientHeight, int32_t frameWidth, int32_t frameHeight,
                                bool fullscreen, int32_t windowScale) {
  FramePlace place;
  if (!fullscreen) {
    place.scale = windowScale;
    return place;
  }
  place.scale = LargestScaleWithin(clientWidth, clientHeight, frameWidth, frameHeight);
  place.border = kBlack;
  if (clientWidth > 0 && clientHeight > 0) {
    while (frameWidth / place.shrink > clientWidth || frameHeight / place.shrink > clientHeight) ++place.shrink;
  }
  place.x = std::max(0, (clientWidth - frameWidth / place.shrink * place.scale) / 2);
  place.y = std::max(0, (clientHeight - frameHeight / place.shrink * place.scale) / 2);
  return place;
}

// `frame` at 1/shrink of its size into `out`: each pixel of `out` the mean
// of a shrink x shrink block, channel by channel (a partial block at the
// right or bottom edge is left out). `out` keeps its memory from one frame
// to the next.
inline void ShrinkFrame(const Surface& frame, int32_t shrink, Surface& out) {
  const int32_t width = frame.width / shrink;
  const int32_t height = frame.height / shrink;
  if (out.width != width || out.height != height) out = Surface(width, height);
  const uint32_t count = static_cast<uint32_t>(shrink * shrink);
  for (int32_t y = 0; y < height; ++y) {
    Pixel* row = out.Row(y);
    for (int32_t x = 0; x < width; ++x) {
      uint32_t red = 0, green = 0, blue = 0;
      for (int32_t dy = 0; dy < shrink; ++dy) {
        const Pixel* block = frame.Row(y * shrink + dy) + x * shrink;
        for (int32_t dx = 0; dx < shrink; ++dx) {
          red += RedOf(block[dx]);
          green += GreenOf(block[dx]);
          blue += BlueOf(block[dx]);
        }
      }
      row[x] = Rgb(red / count, green / count, blue / count);
    }
  }
}

// The Linux window's place for the frame, windowed or not: as large as
// whole pixels fit, centred on black. A window at its scale is just filled
// by the frame; one the player enlarged or maximised shows it as large as
// fits, never cropped; one smaller than the frame shows all of it, shrunk.
constexpr FramePlace FitFrame(int32_t clientWidth, int32_t clientHeight, int32_t frameWidth, int32_t frameHeight) {
  return PlaceFrame(clientWidth, clientHeight, frameWidth, frameHeight, true, 1);
}

// The part of the target that the placed frame covers, as a target of its
// own whose top-left corner is the frame's.
inline PixelTarget InsideFrame(const PixelTarget& target, const FramePlace& place) {
  PixelTarget inner = target;
  const int32_t x = std::min(place.x, target.width);
  const int32_t y = std::min(place.y, target.height);
  inner.pixels = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch +
                 static_cast<std::ptrdiff_t>(x) * target.layout.bytesPerPixel;
  inner.width = target.width - x;
  inner.height = target.height - y;
  return inner;
}

// Paints everything of the target around the placed frame in the border colour.
inline void FillAroundFrame(const Surface& frame, const FramePlace& place, PixelTarget& target) {
  const uint32_t value = target.layout.Encode(place.border);
  const int32_t left = std::min(place.x, target.width);
  const int32_t right = std::min(place.x + frame.width * place.scale, target.width);
  const int32_t top = std::min(place.y, target.height);
  const int32_t bottom = std::min(place.y + frame.height * place.scale, target.height);
  for (int32_t y = 0; y < target.height; ++y) {
    if (y < top || y >= bottom) {
      frame_copy_detail::FillSpan(target, y, 0, target.width, value);
      continue;
    }
    frame_copy_detail::FillSpan(target, y, 0, left, value);
    frame_copy_detail::FillSpan(target, y, right, target.width, value);
  }
}

}  // namespace velmora
