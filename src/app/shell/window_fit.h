#pragma once
// How large a window of the frame may be: never larger than the desktop's
// usable area (a scale that does not fit is lowered, and the player is told
// once), and with no scale asked for, the largest whole scale that fits
// with room to spare for the window's frame and the desktop around it.
#include <algorithm>
#include <cstdint>

#include "app/shell/frame_place.h"

namespace velmora {

// Room left around a window of the chosen scale, in pixels of each side of
// the usable area together: a title bar, borders, a little desktop.
constexpr int32_t kFitMargin = 48;

struct ScaleChoice {
  int32_t scale = 1;
  bool lowered = false;  // the asked scale did not fit
};

// `asked` 0 for none; `usableWidth` or `usableHeight` 0 or less when the
// desktop cannot tell (the asked scale stands).
constexpr ScaleChoice ChooseScale(int32_t asked, int32_t usableWidth, int32_t usableHeight, int32_t frameWidth,
                                  int32_t frameHeight) {
  ScaleChoice choice;
  if (usableWidth <= 0 || usableHeight <= 0) {
    choice.scale = asked > 0 ? asked : 1;
    return choice;
  }
  if (asked <= 0) {
    choice.scale = LargestScaleWithin(usableWidth - kFitMargin, usableHeight - kFitMargin, frameWidth, frameHeight);
    return choice;
  }
  const int32_t fits = LargestScaleWithin(usableWidth, usableHeight, frameWidth, frameHeight);
  choice.scale = std::min(asked, fits);
  choice.lowered = choice.scale < asked;
  return choice;
}

}  // namespace velmora
