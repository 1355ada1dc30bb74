#pragma once
// Draws the menu into the window's pixels over the frame shown there, never
// into the game's back buffer: a panel in the middle of the frame, its
// lines in the shell's bitmap font, the chosen one on a bar.
#include <vector>

#include "app/shell/menu.h"
#include "app/shell/frame_copy.h"

namespace velmora {

constexpr Pixel kMenuPanel = 0x101830;
constexpr Pixel kMenuBar = 0x3050A0;
constexpr Pixel kMenuText = 0xFFFFFF;
constexpr Pixel kMenuTitle = 0xF8D848;
constexpr Pixel kMenuInfo = 0xA8A8A8;

void DrawMenu(PixelTarget& target, const MenuLayout& layout, const std::vector<MenuLine>& lines, size_t selected);

}  // namespace velmora
