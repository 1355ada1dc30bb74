/*
 * Copies the game's back buffer to a window and lays at most one overlay on it, the open menu or
 * the pause mark. Show gets a placement from PlaceFrame, blackens the surround in fullscreen,
 * copies the frame and then draws the overlay, which the frame would cover if it came later. The
 * menu panel is built anew for each show, while the mark stays in a memory context until its size
 * changes.
 */
#include "app/win32/frame_show.h"

#include "app/shell/frame_place.h"
#include "app/shell/menu_drawing.h"
#include "app/shell/pause_mark.h"
#include "app/win32/gdi_canvas.h"
#include "render/surface.h"

#include <vector>

namespace velmora {
namespace {

void FillBlack(HDC target, LONG left, LONG top, LONG right, LONG bottom) {
  // The arguments are edges, not sizes, so a strip of no width or height, as when the frame
  // reaches the screen's edge, is skipped here.
  if (left >= right || top >= bottom) return;
  const RECT rect{left, top, right, bottom};
  FillRect(target, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

}  // namespace

FrameShow::~FrameShow() {
  if (markDC_ != nullptr) {
    // GDI does not delete a bitmap that is selected into a context, so the first one goes back in
    // before the mark is deleted.
    SelectObject(markDC_, markOld_);
    DeleteDC(markDC_);
  }
  if (markBitmap_ != nullptr) DeleteObject(markBitmap_);
}

// The members change only once nothing more can fail, so a false return leaves an earlier mark and
// its unit as they were.
bool FrameShow::MakeMark(int32_t unit) {
  if (unit == markUnit_ && markDC_ != nullptr) return true;
  const MarkRect rect = PauseMarkRect(0, 0, unit);
  void* bits = nullptr;
  HBITMAP bitmap = CreateTopDownDib(rect.width, rect.height, &bits);
  if (bitmap == nullptr) return false;
  // The DIB's pixels are 0x00RRGGBB, the layout's default.
  PixelTarget target;
  target.pixels = static_cast<uint8_t*>(bits);
  target.width = rect.width;
  target.height = rect.height;
  target.pitch = rect.width * 4;
  DrawPauseMark(target, rect.width / 2, rect.height / 2, unit);
  if (markDC_ == nullptr) {
    markDC_ = CreateCompatibleDC(nullptr);
    if (markDC_ == nullptr) {
      DeleteObject(bitmap);
      return false;
    }
    markOld_ = SelectObject(markDC_, bitmap);
  } else {
    // Selecting the new bitmap frees the old one from the context; only then can it be deleted.
    SelectObject(markDC_, bitmap);
    DeleteObject(markBitmap_);
  }
  markBitmap_ = bitmap;
  markUnit_ = unit;
  return true;
}

void FrameShow::ShowMenu(HDC target, const Menu& menu, int32_t frameX, int32_t frameY, int32_t scale,
                         int32_t shrink) {
  const std::vector<MenuLine> lines = menu.Lines();
  menuLayout_ = LayOutMenu(frameX, frameY, kScreenWidth / shrink, kScreenHeight / shrink, scale, lines.size());
  // The panel with its edge, drawn on a picture of its own and put over
  // the frame shown: everything the menu draws is inside it.
  const int32_t left = menuLayout_.x - menuLayout_.unit;
  const int32_t top = menuLayout_.y - menuLayout_.unit;
  const int32_t width = menuLayout_.width + 2 * menuLayout_.unit;
  const int32_t height = menuLayout_.height + 2 * menuLayout_.unit;
  void* bits = nullptr;
  HBITMAP bitmap = CreateTopDownDib(width, height, &bits);
  if (bitmap == nullptr) return;  // the menu works unseen
  HDC panelDC = CreateCompatibleDC(nullptr);
  if (panelDC != nullptr) {
    PixelTarget panel;
    panel.pixels = static_cast<uint8_t*>(bits);
    panel.width = width;
    panel.height = height;
    panel.pitch = width * 4;
    // The panel's bitmap starts at its own corner, so a copy is moved: with x 100 and unit 3, left
    // is 97 and the copy's x is 3. menuLayout_ itself stays in client pixels for menuLayout().
    MenuLayout shifted = menuLayout_;
    shifted.x -= left;
    shifted.y -= top;
    shifted.textX -= left;
    shifted.valueRight -= left;
    shifted.firstLineY -= top;
    DrawMenu(panel, shifted, lines, menu.selected());
    const HGDIOBJ old = SelectObject(panelDC, bitmap);
    BitBlt(target, left, top, width, height, panelDC, 0, 0, SRCCOPY);
    SelectObject(panelDC, old);
    DeleteDC(panelDC);
  }
  DeleteObject(bitmap);
}

void FrameShow::Show(HDC target, HDC backDC, const RECT& client, bool fullscreen, int32_t windowScale,
                     bool paused, const Menu* menu) {
  const int32_t width = client.right - client.left;
  const int32_t height = client.bottom - client.top;
  const FramePlace place = PlaceFrame(width, height, kScreenWidth, kScreenHeight, fullscreen, windowScale);
  // A screen smaller than the frame shows all of it, shrunk.
  const int32_t shownWidth = kScreenWidth / place.shrink * place.scale;
  // The division comes first and drops the remainder: shrink 3 at scale 1 shows 213 by 160.
  const int32_t shownHeight = kScreenHeight / place.shrink * place.scale;
  if (fullscreen) {
    // Top and bottom strips span the full width and the side strips fill only the rows between, so
    // no black is painted under the frame.
    FillBlack(target, 0, 0, width, place.y);
    FillBlack(target, 0, place.y + shownHeight, width, height);
    FillBlack(target, 0, place.y, place.x, place.y + shownHeight);
    FillBlack(target, place.x + shownWidth, place.y, width, place.y + shownHeight);
  }
  // The whole frame, whatever region the system asked for.
  if (place.scale == 1 && place.shrink == 1) {
    BitBlt(target, place.x, place.y, kScreenWidth, kScreenHeight, backDC, 0, 0, SRCCOPY);
  } else if (place.shrink > 1) {
    // Each shown pixel blends the frame pixels it stands for.
    SetStretchBltMode(target, HALFTONE);
    // Windows asks for the brush origin to be set after HALFTONE is chosen, or the brush pattern
    // can be misaligned.
    SetBrushOrgEx(target, 0, 0, nullptr);
    StretchBlt(target, place.x, place.y, shownWidth, shownHeight, backDC, 0, 0, kScreenWidth, kScreenHeight,
               SRCCOPY);
  } else {
    // Each frame pixel becomes a square of whole pixels.
    SetStretchBltMode(target, COLORONCOLOR);
    StretchBlt(target, place.x, place.y, shownWidth, shownHeight, backDC, 0, 0, kScreenWidth, kScreenHeight,
               SRCCOPY);
  }
  // An open menu takes precedence, so a paused game shows no mark beneath it.
  if (menu != nullptr && menu->open()) {
    ShowMenu(target, *menu, place.x, place.y, place.scale, place.shrink);
    return;
  }
  if (!paused) return;
  // The mark grows with the frame: scale 2 gives unit 6, and a new scale makes MakeMark draw
  // again.
  const int32_t unit = 3 * place.scale;
  if (!MakeMark(unit)) return;  // the pause holds without its mark
  const MarkRect rect = PauseMarkRect(place.x + shownWidth / 2, place.y + shownHeight / 2, unit);
  BitBlt(target, rect.x, rect.y, rect.width, rect.height, markDC_, 0, 0, SRCCOPY);
}

}  // namespace velmora
