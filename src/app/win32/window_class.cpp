/*
 * Steps around the making of a window, each telling the player on standard error when something
 * had to give. The class must be registered before a window of it can be created, the scale is
 * settled in the WindowMode while there is no window yet, and fullscreen comes last because it
 * needs the window's handle.
 */
#include "app/win32/window_class.h"

#include <cstdio>

namespace velmora {
namespace {

// LR_SHARED leaves the handle owned by Windows, so it must not be destroyed.
HICON StandardIcon() {
  return static_cast<HICON>(LoadImageW(nullptr, IDI_APPLICATION, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

}  // namespace

bool RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = StandardIcon();
  windowClass.hIconSm = StandardIcon();
  windowClass.hCursor =
      static_cast<HCURSOR>(LoadImageW(nullptr, IDC_ARROW, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = kWindowClassName;
  if (RegisterClassExW(&windowClass) != 0) return true;
  std::fprintf(stderr, "velmora: cannot register the window class (error %lu)\n",
               static_cast<unsigned long>(GetLastError()));
  return false;
}

void FitScaleToScreen(WindowMode& mode, const Settings& settings) {
  // With AutoScale() at 2, a set scale of 3 goes on and becomes 2, while 2 or less returns here.
  if (settings.scaleAuto || mode.windowScale() <= AutoScale()) return;
  // Last time's scale on a screen grown smaller is no mistake of the player's.
  if (!settings.scaleFromState) {
    std::fprintf(stderr, "velmora: a window at scale %d does not fit the screen; scale %d instead\n",
                 static_cast<int>(mode.windowScale()), static_cast<int>(AutoScale()));
  }
  mode.SetWindowScale(AutoScale());
}

void EnterFullscreenIfSet(HWND window, WindowMode& mode, const Settings& settings) {
  // Toggle() stands last so that it runs only with a window and the setting on.
  if (window != nullptr && settings.fullscreen && !mode.Toggle(window)) {
    std::fprintf(stderr, "velmora: cannot fill the screen, staying in a window (error %lu)\n",
                 static_cast<unsigned long>(GetLastError()));
  }
}

}  // namespace velmora
