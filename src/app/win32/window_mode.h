#pragma once
// The window's two modes: a window at a whole scale, whose outer size at
// scale 1 is the classic 648x513, and borderless fullscreen on the
// window's monitor. Going back to the window restores its place and size.
#include <windows.h>

#include <cstdint>

namespace velmora {

// The window's outer size at `scale`: 648x513 at 1, and 640x480 more for
// each step, all of it frame.
SIZE OuterSizeAtScale(int32_t scale);

// The largest scale whose window fits the work area of the primary
// monitor (the screen less the task bar); 1 when even that does not fit.
int32_t AutoScale();

class WindowMode {
 public:
  explicit WindowMode(int32_t windowScale) : windowScale_(windowScale) {}

  bool fullscreen() const { return fullscreen_; }
  int32_t windowScale() const { return windowScale_; }
  // Before the window is made.
  void SetWindowScale(int32_t scale) { windowScale_ = scale; }

  // Into fullscreen or back; false when Windows refused a step, and then
  // the mode stays as it was.
  bool Toggle(HWND window);

 private:
  bool Enter(HWND window);
  bool Leave(HWND window);

  int32_t windowScale_;
  bool fullscreen_ = false;
  WINDOWPLACEMENT placement_{};
  LONG_PTR style_ = 0;
};

}  // namespace velmora
