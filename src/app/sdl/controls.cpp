#include "app/sdl/controls.h"

#include "app/sdl/keymap.h"
#include "app/shell/play_again.h"
#include "app/shell/shell_keys.h"

namespace velmora {

namespace {

// The menu's keys: the arrows or W, A, S, D walk it, Enter or Space choose,
// Escape or Backspace go back.
bool MenuKeyOf(SDL_Keycode key, MenuKey& out) {
  switch (key) {
    case SDLK_UP: case SDLK_w: out = MenuKey::kUp; return true;
    case SDLK_DOWN: case SDLK_s: out = MenuKey::kDown; return true;
    case SDLK_LEFT: case SDLK_a: out = MenuKey::kLeft; return true;
    case SDLK_RIGHT: case SDLK_d: out = MenuKey::kRight; return true;
    case SDLK_RETURN: case SDLK_KP_ENTER: case SDLK_SPACE: out = MenuKey::kEnter; return true;
    case SDLK_ESCAPE: case SDLK_BACKSPACE: out = MenuKey::kBack; return true;
    default: return false;
  }
}

}  // namespace

void Controls::Handle(const SDL_Event& event, ControlSink& sink) {
  sink_ = &sink;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(event.key, sink);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // A click reaches only a window that is back, often before the focus
      // it brings is told (SDL holds that back a moment on X11), and it is
      // no input of the game's.
      rules_.Click(event.button.x, event.button.y, event.button.button == SDL_BUTTON_LEFT, sink);
      break;
    case SDL_MOUSEMOTION:
      rules_.PointerMoved(event.motion.x, event.motion.y, sink);
      break;
    case SDL_WINDOWEVENT:
      Window(event.window, sink);
      break;
    default:
      pads_.Handle(event, *this);
      break;
  }
  sink_ = nullptr;
}

void Controls::Key(const SDL_KeyboardEvent& event, ControlSink& sink) {
  const SDL_Keysym& key = event.keysym;
  const size_t scancode = static_cast<size_t>(key.scancode);
  if (scancode >= taken_.size()) return;
  const bool down = event.type == SDL_KEYDOWN;
  if (!down && taken_[scancode]) {
    taken_[scancode] = false;
    return;
  }
  if (down && taken_[scancode]) return;  // a repeat of a taken press

  const bool alt = (key.mod & KMOD_ALT) != 0;
  const bool control = (key.mod & KMOD_CTRL) != 0;
  const uint32_t own = VirtualKeyOf(key.sym, key.scancode);
  const ShellKey shellKey = ShellKeyOf(own, alt, control);
  if (down && (sink.MenuOpen() || key.sym == SDLK_ESCAPE)) {
    taken_[scancode] = true;
    MenuKeyDown(key, shellKey, sink);
    return;
  }
  if (shellKey == ShellKey::kPause) {
    if (down) {
      taken_[scancode] = true;
      rules_.TogglePause(sink);
    }
    return;
  }
  if (down && shellKey == ShellKey::kMute) {
    taken_[scancode] = true;
    sink.ToggleMute();
    return;
  }
  if (down && shellKey == ShellKey::kFullscreen) {
    taken_[scancode] = true;
    sink.ToggleFullscreen();
    return;
  }
  if (down && event.repeat == 0 && !rules_.paused() && IsPlayAgainKey(own, alt, control) && sink.GameEnded()) {
    taken_[scancode] = true;
    sink.PlayAgain();
    return;
  }

  const uint32_t bound = keys_.Translate(key.sym, own);
  uint32_t code = key::kNone;
  if (bound == own || (bound == key::kNone && !down)) {
    // A key moved off its action no longer does it, but its release is a
    // release like any other.
    code = GameKeyOf(own, !down, alt, control);
  } else if (bound != key::kNone && !IsSystemKey(bound, alt, control)) {
    code = bound;
  }
  if (code == key::kNone) return;
  if (down) {
    // A key press comes only to the window that has the keyboard, so the
    // window is back even if the focus it got is not told yet.
    if (event.repeat == 0) rules_.WindowBack();
    if (event.repeat == 0 && rules_.EndsPause(sink)) {
      taken_[scancode] = true;
      return;
    }
    if (rules_.paused()) return;
    // Auto-repeat arrives as further key-downs, as the game expects.
    sink.KeyDown(code);
  } else {
    sink.KeyUp(code);
  }
}

void Controls::MenuKeyDown(const SDL_Keysym& key, ShellKey shellKey, ControlSink& sink) {
  if (!sink.MenuOpen()) {
    rules_.OpenMenu(sink);  // Escape
    return;
  }
  if (shellKey == ShellKey::kFullscreen) {
    sink.ToggleFullscreen();
    return;
  }
  if (sink.MenuWaitsForKey()) {
    sink.MenuKeyForAction(key.sym);
    return;
  }
  MenuKey menuKey;
  if (MenuKeyOf(key.sym, menuKey)) sink.MenuPress(menuKey);
}

void Controls::Window(const SDL_WindowEvent& event, ControlSink& sink) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      rules_.WindowLeft(sink);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:  // a restored window gets the focus as it comes back
      rules_.WindowBack();
      break;
    default:
      break;
  }
}

bool Controls::Press(uint32_t virtualKey) {
  if (sink_->MenuOpen()) {
    rules_.PadInMenu(virtualKey, SDLK_ESCAPE, *sink_);
    return false;
  }
  if (rules_.EndsPause(*sink_) || rules_.paused()) return false;
  sink_->KeyDown(virtualKey);
  return true;
}

bool Controls::TakeButton(int button) {
  if (sink_->MenuOpen()) return false;  // the menu's, as the key it stands for
  const bool start = button == SDL_CONTROLLER_BUTTON_START;
  if (start && sink_->InPlay()) {
    rules_.TogglePause(*sink_);
    return true;
  }
  if ((start || button == SDL_CONTROLLER_BUTTON_A) && !rules_.paused() && sink_->GameEnded()) {
    sink_->PlayAgain();
    return true;
  }
  return false;
}

void Controls::PadLost() { rules_.PadLost(*sink_); }

void Controls::Release(uint32_t virtualKey) { sink_->KeyUp(virtualKey); }

void Controls::TogglePause() {
  if (!sink_->MenuOpen()) rules_.TogglePause(*sink_);
}

}  // namespace velmora
