#pragma once
// Shows the back buffer in the window's client area: in a window at its
// scale in the top-left corner (the white class background around it), in
// fullscreen at the largest whole scale that fits, centred on black; and
// while the game is paused the PAUSED mark over the shown picture, never
// in the back buffer.
#include <windows.h>

#include <cstdint>

namespace velmora {

class FrameShow {
 public:
  FrameShow() = default;
  FrameShow(const FrameShow&) = delete;
  FrameShow& operator=(const FrameShow&) = delete;
  ~FrameShow();

  void Show(HDC target, HDC backDC, const RECT& client, bool fullscreen, int32_t windowScale, bool paused);

 private:
  // The mark at `unit` screen pixels a font pixel, drawn once per size.
  bool MakeMark(int32_t unit);

  HDC markDC_ = nullptr;
  HBITMAP markBitmap_ = nullptr;
  HGDIOBJ markOld_ = nullptr;
  int32_t markUnit_ = 0;
};

}  // namespace velmora
