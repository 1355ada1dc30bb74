#pragma once
// Shows the back buffer in the window's client area: in a window at its
// scale in the top-left corner (the white class background around it), in
// fullscreen at the largest whole scale that fits, centred on black; and
// while the game is paused the PAUSED mark over the shown picture, or with
// the menu open the menu, drawn as the Linux window draws it; never in the
// back buffer.
#include <windows.h>

#include <cstdint>

#include "app/shell/menu.h"

namespace velmora {

class FrameShow {
 public:
  FrameShow() = default;
  FrameShow(const FrameShow&) = delete;
  FrameShow& operator=(const FrameShow&) = delete;
  ~FrameShow();

  // `menu` null or closed: no menu.
  void Show(HDC target, HDC backDC, const RECT& client, bool fullscreen, int32_t windowScale, bool paused,
            const Menu* menu);
  // Where the last show put the menu, in client pixels.
  const MenuLayout& menuLayout() const { return menuLayout_; }

 private:
  void ShowMenu(HDC target, const Menu& menu, int32_t frameX, int32_t frameY, int32_t scale, int32_t shrink);

  // The mark at `unit` screen pixels a font pixel, drawn once per size.
  bool MakeMark(int32_t unit);

  HDC markDC_ = nullptr;
  HBITMAP markBitmap_ = nullptr;
  HGDIOBJ markOld_ = nullptr;
  int32_t markUnit_ = 0;
  MenuLayout menuLayout_;
};

}  // namespace velmora
