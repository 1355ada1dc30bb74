#pragma once
// The window's input: keys (with the player's bindings), game controllers
// and clicks become the game's key events, and the shell keeps a few keys
// for itself: Escape opens the menu, P and Pause pause, F11 and Alt+Enter
// switch fullscreen, and
// at game over or stage clear Space and Enter (a pad's A or Start) play
// again. A pad's Start alone pauses in play, and a pad unplugged in play
// pauses. Also follows the window's focus for the pause it makes by itself.
//
// While paused, for any reason, no key-down reaches the game: a key pressed
// then must not spend a shot or a bomb. Releases still do, so no key is
// left held.
#include <SDL.h>

#include <array>
#include <cstdint>

#include "app/shell/menu.h"
#include "app/shell/bindings.h"
#include "app/sdl/gamepads.h"
#include "app/shell/pause_state.h"

namespace velmora {

// What the input becomes; the menu's part (MenuInput) gets the keys by
// SDL keycode.
class ControlSink : public MenuInput {
 public:
  virtual ~ControlSink() = default;
  virtual void KeyDown(uint32_t virtualKey) = 0;
  virtual void KeyUp(uint32_t virtualKey) = 0;
  virtual void PauseChanged(bool paused) = 0;
  virtual void ToggleFullscreen() = 0;
  // M: the sound off or on again.
  virtual void ToggleMute() = 0;
  // A new game (the player asked to play again).
  virtual void PlayAgain() = 0;
  // What the game shows: play, or its end (game over or stage clear).
  virtual bool InPlay() const = 0;
  virtual bool GameEnded() const = 0;
};

class Controls : private PadSink {
 public:
  Controls(const KeyBindings& keys, bool autopause) : keys_(keys), pause_(autopause) {}

  // Takes the input and window events it knows; the others go by.
  void Handle(const SDL_Event& event, ControlSink& sink);
  bool paused() const { return pause_.paused(); }
  Gamepads& pads() { return pads_; }
  KeyBindings& keys() { return keys_; }
  void SetAutopause(bool on) { pause_.SetAutopause(on); }
  bool autopause() const { return pause_.autopause(); }

 private:
  void Key(const SDL_KeyboardEvent& key, ControlSink& sink);
  void Window(const SDL_WindowEvent& event, ControlSink& sink);
  void MenuKeyDown(const SDL_Keysym& key, ControlSink& sink);
  void TogglePauseWith(ControlSink& sink);
  // A press while the window's own pause waits for one ends it.
  bool EndsPause(ControlSink& sink);

  bool Press(uint32_t virtualKey) override;
  void Release(uint32_t virtualKey) override;
  void TogglePause() override;
  bool TakeButton(int button) override;
  void PadLost() override;

  KeyBindings keys_;
  PauseState pause_;
  Gamepads pads_;
  ControlSink* sink_ = nullptr;  // during Handle, for the pads' calls
  // Keys whose press the shell took, so that their repeats and release
  // are not the game's either.
  std::array<bool, SDL_NUM_SCANCODES> taken_{};
};

}  // namespace velmora
