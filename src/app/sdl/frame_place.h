#pragma once
// Where the 640x480 frame goes in a window's client area, and how large.
// In a window the frame sits at the chosen scale in the top-left corner with
// white around it, as the game has always shown it; filling the screen it is
// magnified by the largest whole number that fits, centred, black around.
// Free of SDL headers so the unit tests can check it; shared by every SDL
// view of the frame.
#include <algorithm>
#include <cstdint>

#include "render/surface.h"

namespace velmora {

constexpr int32_t kMaxScale = 8;

struct FramePlace {
  int32_t scale = 1;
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
  // A screen smaller than the frame shows its top-left part, as a window would.
  place.x = std::max(0, (clientWidth - frameWidth * place.scale) / 2);
  place.y = std::max(0, (clientHeight - frameHeight * place.scale) / 2);
  return place;
}

}  // namespace velmora
