#pragma once
// The keys, shown on the title screen by the shell over the frame in the
// window's pixels (never into the game's back buffer, so frames and
// recordings stay as they are): a dark strip along the top of the picture
// with two lines in the shell's bitmap font, the keys as they are bound now.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/shell/frame_copy.h"
#include "app/shell/menu.h"

namespace velmora {

// The two lines, from each action's keys as the menu shows them (in the
// order of kMenuActionNames).
std::vector<std::string> TitleKeyLines(const std::array<std::string, kMenuActionCount>& keys);

// Where the strip goes over a frame shown at `scale` with its top-left
// corner at (frameX, frameY).
struct TitleKeysPlace {
  int32_t unit = 2;
  int32_t x = 0, y = 0, width = 0, height = 0;
};
TitleKeysPlace PlaceTitleKeys(int32_t frameX, int32_t frameY, int32_t frameWidth, int32_t scale);

void DrawTitleKeys(PixelTarget& target, const TitleKeysPlace& place, const std::vector<std::string>& lines);

}  // namespace velmora
