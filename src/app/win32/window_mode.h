#pragma once
// The window's two modes: a window at a whole scale, whose outer size at
// scale 1 is the classic 648x513, and borderless fullscreen on the
// window's monitor. Going back to the window restores its place and size.
#include <windows.h>

#include <cstdint>

#include "app/shell/window_state.h"

namespace velmora {

// The window's outer size at `scale`: 648x513 at 1, and 640x480 more for
// each step, all of it frame.
SIZE OuterSizeAtScale(int32_t scale);

// The largest scale whose window fits the work area of the primary
// monitor (the screen less the task bar); 1 when even that does not fit.
int32_t AutoScale();

// Last time's size and place, its client area kept inside the work area of
// a monitor that is still there (else the window stays where Windows put
// it). Before the window shows.
void RestorePlace(HWND window, const WindowState& state);

// Says on standard error, with Windows' error code, that a switch into or
// out of fullscreen was refused; the mode stays as it was.
void SayFullscreenRefused();

class WindowMode {
 public:
  explicit WindowMode(int32_t windowScale) : windowScale_(windowScale) {}

  bool fullscreen() const { return fullscreen_; }
  int32_t windowScale() const { return windowScale_; }
  // Before the window is made.
  void SetWindowScale(int32_t scale) { windowScale_ = scale; }
  // A new scale for the window that is there: it takes that scale's size
  // now, or in fullscreen once it is back (a maximised window is restored).
  void ChangeScale(HWND window, int32_t scale);

  // Into fullscreen or back; false when Windows refused a step, and then
  // the mode stays as it was.
  bool Toggle(HWND window);

  // The window out of fullscreen (now, or as it will be given back): its
  // client area's place on the screen and size, and whether it is
  // maximised; false when that is not known.
  bool WindowedPlace(HWND window, int32_t& x, int32_t& y, int32_t& width, int32_t& height, bool& maximised) const;

 private:
  bool Enter(HWND window);
  bool Leave(HWND window);

  int32_t windowScale_;
  bool fullscreen_ = false;
  WINDOWPLACEMENT placement_{};
  LONG_PTR style_ = 0;
};

}  // namespace velmora
