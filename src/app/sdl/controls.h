#pragma once
// The window's input: keys (with the player's bindings), game controllers
// and clicks become the game's key events, and the shell keeps a few keys
// for itself: Escape opens the menu, its own keys (app/shell/shell_keys.h)
// pause, mute and switch fullscreen, and at game over or stage clear Space
// and Enter (a pad's A or Start) play again. A pad's Start alone pauses in play, and a pad unplugged in play
// pauses. Also follows the window's focus for the pause it makes by itself.
// The rules are the shell's (app/shell/control_rules.h); this is SDL's side:
// its keycodes, events and controllers. The menu's keys come to the sink
// by SDL keycode.
#include <SDL.h>

#include <array>
#include <cstdint>

#include "app/shell/bindings.h"
#include "app/shell/control_rules.h"
#include "app/shell/shell_keys.h"
#include "app/sdl/gamepads.h"

namespace velmora {

class Controls : private PadSink {
 public:
  Controls(const KeyBindings& keys, bool autopause) : keys_(keys), rules_(autopause) {}

  // Takes the input and window events it knows; the others go by.
  void Handle(const SDL_Event& event, ControlSink& sink);
  bool paused() const { return rules_.paused(); }
  Gamepads& pads() { return pads_; }
  KeyBindings& keys() { return keys_; }
  void SetAutopause(bool on) { rules_.SetAutopause(on); }
  bool autopause() const { return rules_.autopause(); }

 private:
  void Key(const SDL_KeyboardEvent& key, ControlSink& sink);
  void Window(const SDL_WindowEvent& event, ControlSink& sink);
  void MenuKeyDown(const SDL_Keysym& key, ShellKey shellKey, ControlSink& sink);

  bool Press(uint32_t virtualKey) override;
  void Release(uint32_t virtualKey) override;
  void TogglePause() override;
  bool TakeButton(int button) override;
  void PadLost() override;

  KeyBindings keys_;
  ControlRules rules_;
  Gamepads pads_;
  ControlSink* sink_ = nullptr;  // during Handle, for the pads' calls
  // Keys whose press the shell took, so that their repeats and release
  // are not the game's either.
  std::array<bool, SDL_NUM_SCANCODES> taken_{};
};

}  // namespace velmora
