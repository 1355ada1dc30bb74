/*
 * Turns SDL controller events into key presses and releases on a PadSink. Update makes SDL read
 * the devices and queue events, and Handle then routes each event to the pad it belongs to. A pad
 * remembers the code of each press the sink accepted, so that exactly this code is released later,
 * whether the button comes up, the stick moves on or the pad is unplugged. A press that the sink
 * refused or took for itself leaves no code, and its release stays silent.
 */
#include "app/sdl/gamepads.h"

#include <cstdio>

#include "app/shell/pad_map.h"
#include "app/shell/printable.h"

namespace velmora {

namespace {

// SDL's buttons in the shared pad map's names.
PadButton ButtonOf(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::kA;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::kB;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::kX;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::kY;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::kBack;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::kStart;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::kUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::kDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::kLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::kRight;
    default: return PadButton::kOther;
  }
}

// SDL gives an axis from -32768 to 32767.
constexpr double kAxisTravel = 32767.0;

}  // namespace

// With the hint at "0", polling events no longer reads the joysticks, so without calls to
// Gamepads::Update no new button or axis events arrive.
bool StartGamepads() {
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// Closes the pads without releasing held keys, as there is no sink here. It has to run while SDL's
// controller subsystem is still up.
Gamepads::~Gamepads() {
  for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
}

// The pointer goes stale as soon as pads_ grows or shrinks, so use it at once and don't keep it.
Gamepads::Pad* Gamepads::Find(SDL_JoystickID id) {
  for (Pad& pad : pads_) {
    if (pad.id == id) return &pad;
  }
  return nullptr;
}

// Takes a device index, which shifts as devices come and go; the instance id stored in the pad
// stays fixed and is what its later events carry.
void Gamepads::Add(int deviceIndex) {
  // SDL announces the pads present at start as added, and may announce one twice.
  if (Find(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != nullptr) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) return;
  Pad pad;
  pad.controller = controller;
  pad.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  pads_.push_back(pad);
}

void Gamepads::Remove(SDL_JoystickID id, PadSink& sink) {
  for (size_t i = 0; i < pads_.size(); ++i) {
    Pad& pad = pads_[i];
    if (pad.id != id) continue;
    // What the pad held is let go, as if its buttons were released.
    for (uint32_t& code : pad.held) {
      if (code != 0) sink.Release(code);
      code = 0;
    }
    if (pad.stick != 0) sink.Release(pad.stick);
    SDL_GameControllerClose(pad.controller);
    // `pad` refers into the vector and must not be used after this. The sink hears of the loss
    // afterwards, when count() no longer includes the pad.
    pads_.erase(pads_.begin() + static_cast<std::ptrdiff_t>(i));
    sink.PadLost();
    return;
  }
}

void Gamepads::Button(Pad& pad, int button, bool down, PadSink& sink) {
  if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return;
  // Releases send the code recorded at the press instead of mapping the button again; 0 means
  // there is nothing to release.
  uint32_t& held = pad.held[static_cast<size_t>(button)];
  if (!down) {
    if (held != 0) sink.Release(held);
    held = 0;
    return;
  }
  // Comes before the key mapping so that a pause press never reaches the game as a key. It leaves
  // `held` alone, so a button that was up also comes up silently.
  if (IsPadPause(ButtonOf(button), SDL_GameControllerGetButton(pad.controller, SDL_CONTROLLER_BUTTON_BACK) != 0)) {
    sink.TogglePause();
    return;
  }
  if (held != 0) return;
  if ((button == SDL_CONTROLLER_BUTTON_START || button == SDL_CONTROLLER_BUTTON_A) && sink.TakeButton(button)) {
    return;
  }
  const uint32_t code = KeyOfPadButton(ButtonOf(button));
  if (code == 0) return;
  if (sink.Press(code)) held = code;
}

// The old direction is released before the new one is pressed, so a pad's stick holds at most one
// key. A refused press still sets stickAt: wobbling within that direction does not try again, and
// centring the stick then releases nothing.
void Gamepads::Stick(Pad& pad, PadSink& sink) {
  const uint32_t direction = StickDirection(pad.stickX / kAxisTravel, pad.stickY / kAxisTravel);
  // One press a direction, whether the game or the shell took it.
  if (direction == pad.stickAt) return;
  pad.stickAt = direction;
  if (pad.stick != 0) sink.Release(pad.stick);
  pad.stick = 0;
  if (direction != 0 && sink.Press(direction)) pad.stick = direction;
}

// Runs for every joystick SDL announces, known controllers included. Repeats are recognised by
// name alone, so two different devices with the same name, or with none, are reported once.
void Gamepads::TellUnknown(int deviceIndex) {
  if (SDL_IsGameController(deviceIndex)) return;  // SDL_CONTROLLERDEVICEADDED follows
  const char* named = SDL_JoystickNameForIndex(deviceIndex);
  const std::string name = named != nullptr && named[0] != '\0' ? named : "without a name";
  for (const std::string& told : unknown_) {
    if (told == name) return;
  }
  unknown_.push_back(name);
  std::fprintf(stderr,
               "velmora: the game controller \"%s\" is not in SDL's controller database; describe its "
               "buttons in SDL_GAMECONTROLLERCONFIG to play with it\n",
               Printable(name).c_str());
}

// Added events carry a device index in `which`, the others an instance id. Events of a pad that is
// not open are dropped but still count as handled. Other axes reach Stick too, where the unchanged
// direction ends the matter.
bool Gamepads::Handle(const SDL_Event& event, PadSink& sink) {
  switch (event.type) {
    case SDL_JOYDEVICEADDED:
      TellUnknown(event.jdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEADDED:
      Add(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Remove(event.cdevice.which, sink);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Pad* pad = Find(event.cbutton.which)) {
        Button(*pad, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN, sink);
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (Pad* pad = Find(event.caxis.which)) {
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad->stickX = event.caxis.value;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad->stickY = event.caxis.value;
        Stick(*pad, sink);
      }
      return true;
    default:
      return false;
  }
}

void Gamepads::Update(PadPoll::Clock::time_point now) {
  // Also ends a rumble whose time is up.
  if (poll_.Due(now, !pads_.empty())) SDL_GameControllerUpdate();
}

void Gamepads::Rumble() {
  // Pads without a motor say so, and that is all.
  if (!rumble_) return;
  // Low-frequency motor at 0x6000 and high-frequency motor at 0xC000, out of 0xFFFF, for 200
  // milliseconds.
  for (Pad& pad : pads_) SDL_GameControllerRumble(pad.controller, 0x6000, 0xC000, 200);
}

}  // namespace velmora
