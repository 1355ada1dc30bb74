#pragma once
// The input rules every window keeps alike, once its platform has said what
// happened: the pause the player makes and the one the window makes by
// itself (while it is away, or a pad was unplugged in play), how a press
// ends the latter, Escape opening the menu, clicks, the pointer and a pad's
// buttons in the menu. The platform's controls turn their own events into
// these calls and keep only their key codes and events.
//
// While paused, for any reason, no key-down reaches the game: a key pressed
// then must not spend a shot or a bomb. Releases still do, so no key is left
// held.
#include <cstdint>

#include "app/shell/menu.h"
#include "app/shell/pause_state.h"

namespace velmora {

// What the input becomes; the menu's part (MenuInput) gets the keys by the
// platform's own key numbers.
class ControlSink : public MenuInput {
 public:
  virtual ~ControlSink() = default;
  virtual void KeyDown(uint32_t virtualKey) = 0;
  virtual void KeyUp(uint32_t virtualKey) = 0;
  virtual void PauseChanged(bool paused) = 0;
  virtual void ToggleFullscreen() = 0;
  // M: the sound muted or heard again (paused or not).
  virtual void ToggleMute() = 0;
  // A new game (the player asked to play again).
  virtual void PlayAgain() = 0;
  // The scene now: game over or stage clear, where Space, Enter, a pad's A
  // or Start play again; or play, where a pad's Start alone pauses.
  virtual bool GameEnded() const = 0;
  virtual bool InPlay() const = 0;
};

class ControlRules {
 public:
  explicit ControlRules(bool autopause) : pause_(autopause) {}

  bool paused() const { return pause_.paused(); }
  void SetAutopause(bool on) { pause_.SetAutopause(on); }
  bool autopause() const { return pause_.autopause(); }

  // The pause keys (and a pad's): pause, or end a pause of either kind.
  void TogglePause(ControlSink& sink);
  // A key, button or click that ends the pause the window made by itself
  // is only that; true when it did.
  bool EndsPause(ControlSink& sink);

  // The window is back: shown with the focus, or a key or click came to it,
  // which only a window with the keyboard or under the pointer hears.
  void WindowBack() { pause_.WindowBack(); }
  // The window was minimised, hidden or lost the focus.
  void WindowLeft(ControlSink& sink);
  // A pad was unplugged: in play, outside the menu and not paused, the game
  // waits for the player to be back.
  void PadLost(ControlSink& sink);

  // Escape with the menu closed: the menu holds the game itself; a pause
  // the window made by itself has done its work.
  void OpenMenu(ControlSink& sink);
  // A click at window pixel (x, y): the window is back, and a click is how
  // a player ends a pause it made by itself; in the menu a left click
  // chooses.
  void Click(int32_t x, int32_t y, bool left, ControlSink& sink);
  // The pointer moved to (x, y).
  void PointerMoved(int32_t x, int32_t y, ControlSink& sink);
  // A pad's press, by the key it stands for, while the menu is open: it
  // walks the menu, and while the menu waits for a key to bind, its Back
  // gives the wait up as `escape` (the platform's Escape) would, since a
  // pad binds no key.
  void PadInMenu(uint32_t virtualKey, int32_t escape, ControlSink& sink);

 private:
  PauseState pause_;
};

}  // namespace velmora
