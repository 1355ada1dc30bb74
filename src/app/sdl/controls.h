#pragma once
// The window's input: keys (with the player's bindings), game controllers
// and clicks become the game's key events, and the shell keeps a few keys
// for itself: P and Pause pause, F11 and Alt+Enter switch fullscreen. Also
// follows the window's focus for the pause it makes by itself.
#include <SDL.h>

#include <array>
#include <cstdint>

#include "app/sdl/bindings.h"
#include "app/sdl/gamepads.h"
#include "app/shell/pause_state.h"

namespace velmora {

// What the input becomes.
class ControlSink {
 public:
  virtual ~ControlSink() = default;
  virtual void KeyDown(uint32_t virtualKey) = 0;
  virtual void KeyUp(uint32_t virtualKey) = 0;
  virtual void PauseChanged(bool paused) = 0;
  virtual void ToggleFullscreen() = 0;
};

class Controls : private PadSink {
 public:
  Controls(const KeyBindings& keys, bool autopause) : keys_(keys), pause_(autopause) {}

  // Takes the input and window events it knows; the others go by.
  void Handle(const SDL_Event& event, ControlSink& sink);
  bool paused() const { return pause_.paused(); }
  Gamepads& pads() { return pads_; }

 private:
  void Key(const SDL_KeyboardEvent& key, ControlSink& sink);
  void Window(const SDL_WindowEvent& event, ControlSink& sink);
  void TogglePauseWith(ControlSink& sink);
  // A press while the window's own pause waits for one ends it.
  bool EndsPause(ControlSink& sink);

  bool Press(uint32_t virtualKey) override;
  void Release(uint32_t virtualKey) override;
  void TogglePause() override;

  KeyBindings keys_;
  PauseState pause_;
  Gamepads pads_;
  ControlSink* sink_ = nullptr;  // during Handle, for the pads' calls
  // Keys whose press the shell took, so that their repeats and release
  // are not the game's either.
  std::array<bool, SDL_NUM_SCANCODES> taken_{};
};

}  // namespace velmora
