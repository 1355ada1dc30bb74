#include "app/win32/window_mode.h"

#include "app/shell/frame_place.h"
#include "render/surface.h"

namespace velmora {
namespace {

// What the classic window adds around its 640x480 picture.
constexpr int32_t kFrameExtraWidth = 648 - kScreenWidth;
constexpr int32_t kFrameExtraHeight = 513 - kScreenHeight;

}  // namespace

SIZE OuterSizeAtScale(int32_t scale) {
  return SIZE{kScreenWidth * scale + kFrameExtraWidth, kScreenHeight * scale + kFrameExtraHeight};
}

int32_t AutoScale() {
  RECT work{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return 1;
  return LargestScaleWithin(work.right - work.left - kFrameExtraWidth, work.bottom - work.top - kFrameExtraHeight,
                            kScreenWidth, kScreenHeight);
}

bool WindowMode::Toggle(HWND window) { return fullscreen_ ? Leave(window) : Enter(window); }

bool WindowMode::Enter(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  placement_.length = sizeof placement_;
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor) ||
      !GetWindowPlacement(window, &placement_)) {
    return false;
  }
  style_ = GetWindowLongPtrW(window, GWL_STYLE);
  SetWindowLongPtrW(window, GWL_STYLE, (style_ & ~static_cast<LONG_PTR>(WS_OVERLAPPEDWINDOW)) | WS_POPUP);
  const RECT& screen = monitor.rcMonitor;
  fullscreen_ = true;
  SetWindowPos(window, HWND_TOP, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
               SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
  return true;
}

bool WindowMode::Leave(HWND window) {
  SetWindowLongPtrW(window, GWL_STYLE, style_);
  fullscreen_ = false;
  SetWindowPlacement(window, &placement_);
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  return true;
}

}  // namespace velmora
