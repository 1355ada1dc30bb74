#pragma once
// What the play window and the script windows share as they are made: the
// one window class, the scale lowered to one the screen holds, and the
// start in fullscreen.
#include <windows.h>

#include "app/shell/settings.h"
#include "app/win32/window_mode.h"

namespace velmora {

// The play window's class: whatever finds the game's window finds every
// window of the program.
constexpr wchar_t kWindowClassName[] = L"QZR";

// Registers the class, its messages to `procedure`: the standard icon and
// arrow, white outside the frame. False, the reason said on standard error,
// when Windows refuses.
bool RegisterWindowClass(HINSTANCE instance, WNDPROC procedure);

// A window larger than the screen would hang off it (Windows cuts it to the
// screen, frame and all): before it is made, a scale the settings named is
// lowered to one that fits, and the player told unless it was last time's.
void FitScaleToScreen(WindowMode& mode, const Settings& settings);

// Fills the screen when the settings ask for it, before the window shows
// so that its first paint is already the screen's; a refusal is said and the
// window stays. Nothing without a window.
void EnterFullscreenIfSet(HWND window, WindowMode& mode, const Settings& settings);

}  // namespace velmora
