/*
 * Switches a window between a framed one at a whole scale and a borderless one filling its
 * monitor. Enter() saves the placement and style that Leave() puts back. While fullscreen lasts,
 * those saved values describe the framed window, so ChangeScale() edits them and WindowedPlace()
 * reads them instead of asking Windows. WindowedPlace() gives the client area without its frame,
 * and RestorePlace() adds the frame again.
 */
#include "app/win32/window_mode.h"

#include <algorithm>
#include <cstdio>

#include "app/shell/frame_place.h"
#include "render/surface.h"

namespace velmora {
namespace {

// What the classic window adds around its 640x480 picture.
constexpr int32_t kFrameExtraWidth = 648 - kScreenWidth;
constexpr int32_t kFrameExtraHeight = 513 - kScreenHeight;

}  // namespace

// The frame's 8 and 33 pixels are added once and not scaled: scale 2 gives 1288x993.
SIZE OuterSizeAtScale(int32_t scale) {
  return SIZE{kScreenWidth * scale + kFrameExtraWidth, kScreenHeight * scale + kFrameExtraHeight};
}

int32_t AutoScale() {
  RECT work{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return 1;
  // The frame comes off first: a work area of 1920x1040 leaves 1912x1007, which holds 640x480
  // twice over, so 2.
  return LargestScaleWithin(work.right - work.left - kFrameExtraWidth, work.bottom - work.top - kFrameExtraHeight,
                            kScreenWidth, kScreenHeight);
}

void WindowMode::ChangeScale(HWND window, int32_t scale) {
  windowScale_ = scale;
  const SIZE outer = OuterSizeAtScale(scale);
  if (fullscreen_) {
    // Only the saved placement changes, its top left corner kept; SW_SHOWNORMAL keeps Leave() from
    // maximising the window again over the new size.
    RECT& normal = placement_.rcNormalPosition;
    normal.right = normal.left + outer.cx;
    normal.bottom = normal.top + outer.cy;
    placement_.showCmd = SW_SHOWNORMAL;
    return;
  }
  if (IsZoomed(window)) ShowWindow(window, SW_RESTORE);
  SetWindowPos(window, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER);
}

bool WindowMode::WindowedPlace(HWND window, int32_t& x, int32_t& y, int32_t& width, int32_t& height,
                               bool& maximised) const {
  WINDOWPLACEMENT placement = placement_;
  LONG_PTR style = style_;
  if (!fullscreen_) {
    placement.length = sizeof placement;
    if (!GetWindowPlacement(window, &placement)) return false;
    style = GetWindowLongPtrW(window, GWL_STYLE);
  }
  // The flag catches a minimised window that would come back maximised.
  maximised = placement.showCmd == SW_SHOWMAXIMIZED || (placement.flags & WPF_RESTORETOMAXIMIZED) != 0;
  if (!fullscreen_ && IsZoomed(window)) maximised = true;
  // The restored outer rectangle less the frame around the client area.
  RECT frame{0, 0, 0, 0};
  // An empty rectangle grows into the frame alone, left and top negative: with a left of -8, an
  // outer left of 100 gives x 108.
  if (!AdjustWindowRectEx(&frame, static_cast<DWORD>(style), FALSE, 0)) return false;
  const RECT& outer = placement.rcNormalPosition;
  x = outer.left - frame.left;
  y = outer.top - frame.top;
  width = (outer.right - outer.left) - (frame.right - frame.left);
  height = (outer.bottom - outer.top) - (frame.bottom - frame.top);
  return width > 0 && height > 0;
}

void RestorePlace(HWND window, const WindowState& state) {
  if (!state.placed) return;
  HMONITOR monitor = MonitorFromPoint(POINT{state.x, state.y}, MONITOR_DEFAULTTONULL);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) return;
  const RECT& work = info.rcWork;
  if (state.x < work.left || state.y < work.top || state.x >= work.right || state.y >= work.bottom) return;
  // The minimum is applied last, so it wins over a work area smaller than the picture.
  const LONG width = std::max<LONG>(kScreenWidth, std::min<LONG>(state.width, work.right - work.left));
  const LONG height = std::max<LONG>(kScreenHeight, std::min<LONG>(state.height, work.bottom - work.top));
  RECT outer{state.x, state.y, state.x + width, state.y + height};
  if (!AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE, 0)) return;
  SetWindowPos(window, nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
}

void SayFullscreenRefused() {
  std::fprintf(stderr, "velmora: cannot switch fullscreen (error %lu)\n", static_cast<unsigned long>(GetLastError()));
}

bool WindowMode::Toggle(HWND window) { return fullscreen_ ? Leave(window) : Enter(window); }

bool WindowMode::Enter(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  placement_.length = sizeof placement_;
  // Both questions come before any change to the window, so a refusal leaves it as it was.
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor) ||
      !GetWindowPlacement(window, &placement_)) {
    return false;
  }
  style_ = GetWindowLongPtrW(window, GWL_STYLE);
  SetWindowLongPtrW(window, GWL_STYLE, (style_ & ~static_cast<LONG_PTR>(WS_OVERLAPPEDWINDOW)) | WS_POPUP);
  const RECT& screen = monitor.rcMonitor;
  // Set before SetWindowPos, which sends the window its size messages at once: a handler asking
  // fullscreen() then hears the new mode.
  fullscreen_ = true;
  SetWindowPos(window, HWND_TOP, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
               SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
  return true;
}

bool WindowMode::Leave(HWND window) {
  SetWindowLongPtrW(window, GWL_STYLE, style_);
  fullscreen_ = false;
  SetWindowPlacement(window, &placement_);
  // Moves and sizes nothing; SWP_FRAMECHANGED makes Windows work out the frame anew for the style
  // put back.
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  return true;
}

}  // namespace velmora
