#include "app/win32/controls.h"

#include "app/shell/keys.h"
#include "app/shell/play_again.h"
#include "app/shell/shell_keys.h"

namespace velmora {
namespace {

// The menu's keys: the arrows or W, A, S, D walk it, Enter or Space choose,
// Escape or Backspace go back.
bool MenuKeyOf(uint32_t virtualKey, MenuKey& out) {
  switch (virtualKey) {
    case key::kUp: case 'W': out = MenuKey::kUp; return true;
    case key::kDown: case 'S': out = MenuKey::kDown; return true;
    case key::kLeft: case 'A': out = MenuKey::kLeft; return true;
    case key::kRight: case 'D': out = MenuKey::kRight; return true;
    case key::kReturn: case key::kSpace: out = MenuKey::kEnter; return true;
    case key::kEscape: case key::kBackspace: out = MenuKey::kBack; return true;
    default: return false;
  }
}

}  // namespace

void Controls::KeyDown(uint32_t virtualKey, int32_t sided, bool repeat, bool alt, bool control,
                       ControlSink& sink) {
  if (virtualKey >= taken_.size()) return;
  if (taken_[virtualKey]) return;  // a repeat of a press the shell took
  const ShellKey shellKey = ShellKeyOf(virtualKey, alt, control);
  if (sink.MenuOpen() || virtualKey == key::kEscape) {
    taken_[virtualKey] = true;
    MenuKeyDown(virtualKey, sided, shellKey, sink);
    return;
  }
  // The shell's keys are its own whatever the bindings say.
  if (shellKey != ShellKey::kNone) {
    if (!repeat) {
      taken_[virtualKey] = true;
      ShellKeyDown(shellKey, sink);
    }
    return;
  }
  if (!repeat && IsPlayAgainKey(virtualKey, alt, control) && !rules_.paused() && sink.GameEnded()) {
    taken_[virtualKey] = true;
    sink.PlayAgain();
    return;
  }
  // A key moved off its action no longer does it.
  const uint32_t code = keys_.Translate(sided, virtualKey);
  if (code == key::kNone) return;
  // Only the window with the keyboard hears a key, so it is back even if
  // its activation is not told yet.
  if (!repeat) rules_.WindowBack();
  if (!repeat && rules_.EndsPause(sink)) {
    taken_[virtualKey] = true;
    return;
  }
  if (rules_.paused()) return;  // held back: nothing acts while paused
  // Auto-repeat arrives as further key-downs, as the game expects.
  sink.KeyDown(code);
}

void Controls::KeyUp(uint32_t virtualKey, int32_t sided, ControlSink& sink) {
  if (virtualKey >= taken_.size()) return;
  if (taken_[virtualKey]) {
    taken_[virtualKey] = false;
    return;
  }
  // A key moved off its action is let go as itself, like any other key.
  const uint32_t code = keys_.Translate(sided, virtualKey);
  sink.KeyUp(code == key::kNone ? virtualKey : code);
}

void Controls::ShellKeyDown(ShellKey shellKey, ControlSink& sink) {
  switch (shellKey) {
    case ShellKey::kPause: rules_.TogglePause(sink); break;
    case ShellKey::kMute: sink.ToggleMute(); break;
    case ShellKey::kFullscreen: sink.ToggleFullscreen(); break;
    case ShellKey::kNone: break;
  }
}

void Controls::MenuKeyDown(uint32_t virtualKey, int32_t sided, ShellKey shellKey, ControlSink& sink) {
  if (!sink.MenuOpen()) {
    rules_.OpenMenu(sink);  // Escape
    return;
  }
  if (shellKey == ShellKey::kFullscreen) {
    sink.ToggleFullscreen();
    return;
  }
  if (sink.MenuWaitsForKey()) {
    sink.MenuKeyForAction(sided);
    return;
  }
  MenuKey menuKey;
  if (MenuKeyOf(virtualKey, menuKey)) sink.MenuPress(menuKey);
}

bool Controls::SystemKeyDown(uint32_t virtualKey, bool repeat, bool alt, bool control, ControlSink& sink) {
  if (virtualKey >= taken_.size()) return false;
  const ShellKey shellKey = ShellKeyOf(virtualKey, alt, control);
  // With the menu open only the fullscreen key is the shell's, as with
  // the other key messages.
  if (shellKey == ShellKey::kNone || (sink.MenuOpen() && shellKey != ShellKey::kFullscreen)) return false;
  // Its release (a WM_KEYUP when Alt went first) is the shell's too.
  if (!repeat) {
    taken_[virtualKey] = true;
    ShellKeyDown(shellKey, sink);
  }
  return true;
}

bool Controls::SystemKeyUp(uint32_t virtualKey) {
  if (virtualKey >= taken_.size() || !taken_[virtualKey]) return false;
  taken_[virtualKey] = false;
  return true;
}

bool Controls::PadKey(uint32_t virtualKey, bool down, ControlSink& sink) {
  if (!down) {
    sink.KeyUp(virtualKey);
    return true;
  }
  rules_.WindowBack();  // the player is there
  if (sink.MenuOpen()) {
    rules_.PadInMenu(virtualKey, static_cast<int32_t>(key::kEscape), sink);
    return false;
  }
  if (rules_.EndsPause(sink)) return false;
  if (virtualKey == key::kSpace && sink.InPlay()) {
    rules_.TogglePause(sink);  // Start alone, in play
    return false;
  }
  if (rules_.paused()) return false;
  if (IsPlayAgainPadKey(virtualKey) && sink.GameEnded()) {
    sink.PlayAgain();
    return false;
  }
  sink.KeyDown(virtualKey);
  return true;
}

void Controls::PadPause(ControlSink& sink) {
  if (!sink.MenuOpen()) rules_.TogglePause(sink);
}

}  // namespace velmora
