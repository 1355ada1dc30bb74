#pragma once
// The Win32 window's input, with no Win32 header so the unit tests can
// drive it: the key messages (virtual-key codes, which are the game's own
// codes, through the player's bindings), the pads' keys, clicks and the
// window leaving and coming back become the game's key events, and the
// shell keeps Escape (the menu) and its own keys (app/shell/shell_keys.h:
// pause, mute, fullscreen) for itself, and at game over or stage clear Space
// and Enter (play again). While paused or in the menu no key-down reaches
// the game; releases always do, so that no key sticks. The rules are the
// shell's (app/shell/control_rules.h); this is the Win32 messages' side. The
// menu's keys come to the sink by virtual-key code told by side.
#include <array>
#include <cstdint>

#include "app/shell/bindings.h"
#include "app/shell/control_rules.h"
#include "app/shell/shell_keys.h"

namespace velmora {

class Controls {
 public:
  // The actions' own keys are the virtual-key codes of the arrows, Z, X, C
  // and Space.
  Controls(const KeyBindings& keys, bool autopause) : keys_(keys), rules_(autopause) {
    keys_.SetOwnKeys(kDefaultVirtualKeys);
  }

  // WM_KEYDOWN: `repeat` is bit 30 of its lParam (the key was down before);
  // `sided` the key as the bindings name it (Shift, Ctrl and Alt told by
  // side, every other key its own code); `alt` and `control` whether they
  // are held (Alt comes here only with Control, as AltGr).
  void KeyDown(uint32_t virtualKey, int32_t sided, bool repeat, bool alt, bool control, ControlSink& sink);
  // WM_KEYUP.
  void KeyUp(uint32_t virtualKey, int32_t sided, ControlSink& sink);
  // WM_SYSKEYDOWN, with `alt` from bit 29 of its lParam and `control`
  // whether it is held. True when the shell took it (Alt+Enter, Alt+F11,
  // Alt+P); every other system key is the system's.
  bool SystemKeyDown(uint32_t virtualKey, bool repeat, bool alt, bool control, ControlSink& sink);
  // WM_SYSKEYUP: true when it is the release of a key the shell took.
  bool SystemKeyUp(uint32_t virtualKey);

  // A pad's button or stick as the key it stands for (Start is Space, A is
  // Z), and its pause combination.
  // False when the press was the shell's.
  bool PadKey(uint32_t virtualKey, bool down, ControlSink& sink);
  void PadPause(ControlSink& sink);

  // A click in the window at client pixel (x, y): it is back, and a click
  // is how a player ends a pause the window made by itself; in the menu a
  // left click chooses.
  void Click(int32_t x, int32_t y, bool left, ControlSink& sink) { rules_.Click(x, y, left, sink); }
  // The pointer moved to (x, y).
  void PointerMoved(int32_t x, int32_t y, ControlSink& sink) { rules_.PointerMoved(x, y, sink); }
  // The window was minimised or deactivated.
  void WindowLeft(ControlSink& sink) { rules_.WindowLeft(sink); }
  // The window is active again.
  void WindowBack() { rules_.WindowBack(); }

  bool paused() const { return rules_.paused(); }
  KeyBindings& keys() { return keys_; }
  void SetAutopause(bool on) { rules_.SetAutopause(on); }
  bool autopause() const { return rules_.autopause(); }

 private:
  void ShellKeyDown(ShellKey shellKey, ControlSink& sink);
  void MenuKeyDown(uint32_t virtualKey, int32_t sided, ShellKey shellKey, ControlSink& sink);

  KeyBindings keys_;
  ControlRules rules_;
  // Keys whose press the shell took, so that their repeats and release are
  // not the game's either.
  std::array<bool, 256> taken_{};
};

}  // namespace velmora
