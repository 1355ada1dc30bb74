#pragma once
// Whether the window's game is paused, and why. The player pauses and
// resumes with the pause keys; the window pauses by itself while it is
// minimised or has lost the focus (unless that is turned off), and such a
// pause lasts until the window is back and the player presses something;
// so does the pause a pad unplugged in play makes. While paused no tick and
// no key press reaches the game (releases still do).
namespace velmora {

class PauseState {
 public:
  explicit PauseState(bool autopause) : autopause_(autopause) {}

  bool paused() const { return reason_ != Reason::kNone; }
  // The window paused itself and has not been given back yet.
  bool awayPause() const { return reason_ == Reason::kAway; }

  void SetAutopause(bool on) { autopause_ = on; }
  bool autopause() const { return autopause_; }

  // The pause keys: pause, or end a pause of either kind.
  void Toggle() {
    reason_ = paused() ? Reason::kNone : Reason::kPlayer;
    back_ = true;
  }

  // The window was minimised or lost the focus.
  void WindowLeft() {
    back_ = false;
    if (autopause_ && !paused()) reason_ = Reason::kAway;
  }
  // A pad was unplugged in play: whatever the autopause setting, the game
  // waits for the player's next press.
  void PadLost() {
    if (!paused()) reason_ = Reason::kAway;
  }
  // The window is shown and has the focus again.
  void WindowBack() { back_ = true; }

  // A key press, button press or click. True when it ends a pause the
  // window made by itself: the press is then the player's way back in and
  // must not reach the game.
  bool Press() {
    if (reason_ != Reason::kAway || !back_) return false;
    reason_ = Reason::kNone;
    return true;
  }

 private:
  enum class Reason { kNone, kPlayer, kAway };
  bool autopause_;
  Reason reason_ = Reason::kNone;
  bool back_ = true;
};

}  // namespace velmora
