#pragma once
// Game controllers as the keyboard keys they stand for, by the pad map
// every shell shares (app/shell/pad_map.h); the shell may take A and Start
// for itself first (pause in play, play again). Any controller that SDL's
// game-controller database knows works, plugged in at any time (found
// within a quarter second, app/shell/pad_poll.h).
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/shell/pad_poll.h"

namespace velmora {

// Starts SDL's game controllers, leaving their updates to Gamepads::Update
// rather than to every event poll; false, with SDL's error, when there are
// none.
bool StartGamepads();

// What the pads' presses and releases become.
class PadSink {
 public:
  virtual ~PadSink() = default;
  // False when the press was taken for something else (such as ending a
  // pause): its release is then not passed on either.
  virtual bool Press(uint32_t virtualKey) = 0;
  virtual void Release(uint32_t virtualKey) = 0;
  virtual void TogglePause() = 0;
  // A press of A or Start, before it becomes a key: true when the shell
  // took it (its release is then not passed on).
  virtual bool TakeButton(int button) = 0;
  // A pad went away (after its held buttons were released).
  virtual void PadLost() = 0;
};

class Gamepads {
 public:
  Gamepads() = default;
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;
  ~Gamepads();

  // Handles a controller event (added, removed, button, axis); false for
  // any other event.
  bool Handle(const SDL_Event& event, PadSink& sink);
  // Has SDL look for pads plugged in or out and read the open ones, when
  // a look is due (PadPoll): call it at each turn of the loop, before
  // taking that turn's events, which then hold what it found.
  void Update(PadPoll::Clock::time_point now);
  // A short rumble on every pad that has one.
  void Rumble();
  void SetRumble(bool on) { rumble_ = on; }
  size_t count() const { return pads_.size(); }
  // The joysticks plugged in that SDL's controller database does not know,
  // by name, each told once on standard error with how to describe it.
  const std::vector<std::string>& unknown() const { return unknown_; }

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    // The code each button's press gave the game, 0 while up or swallowed.
    std::array<uint32_t, SDL_CONTROLLER_BUTTON_MAX> held{};
    int32_t stickX = 0;
    int32_t stickY = 0;
    uint32_t stick = 0;    // the direction the stick gave the game, 0 centred
    uint32_t stickAt = 0;  // the direction it points, given or taken
  };

  Pad* Find(SDL_JoystickID id);
  void Add(int deviceIndex);
  void Remove(SDL_JoystickID id, PadSink& sink);
  void Button(Pad& pad, int button, bool down, PadSink& sink);
  void Stick(Pad& pad, PadSink& sink);

  void TellUnknown(int deviceIndex);

  std::vector<Pad> pads_;
  std::vector<std::string> unknown_;
  bool rumble_ = true;
  PadPoll poll_;
};

}  // namespace velmora
