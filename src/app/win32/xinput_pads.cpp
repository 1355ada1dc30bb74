#include "app/win32/xinput_pads.h"

#include <xinput.h>


namespace velmora {
namespace {

// About 200 ms of rumble, as on Linux.
constexpr int kRumblePolls = 12;

}  // namespace

XInputPads::XInputPads() {
  // From the system's folder only: a DLL of that name beside the game
  // must not be loaded instead.
  for (const wchar_t* name : {L"xinput1_4.dll", L"xinput1_3.dll", L"xinput9_1_0.dll"}) {
    library_ = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (library_ == nullptr) continue;
    getState_ = reinterpret_cast<GetStateFunction>(
        reinterpret_cast<void*>(GetProcAddress(library_, "XInputGetState")));
    setState_ = reinterpret_cast<SetStateFunction>(
        reinterpret_cast<void*>(GetProcAddress(library_, "XInputSetState")));
    if (getState_ != nullptr) {
      libraryName_ = name;
      return;
    }
    FreeLibrary(library_);
    library_ = nullptr;
    setState_ = nullptr;
  }
}

XInputPads::~XInputPads() {
  if (library_ == nullptr) return;
  for (DWORD i = 0; i < slots_.size(); ++i) {
    if (slots_[i].rumblePolls > 0) SetMotors(i, 0, 0);
  }
  // The DLL stays loaded: this runs as the process ends, and an XInput
  // may keep a thread of its own (Wine's watches for pads plugged in),
  // which would run on in code that FreeLibrary had taken away.
}

void XInputPads::SetMotors(DWORD index, uint16_t left, uint16_t right) {
  if (setState_ == nullptr) return;
  XINPUT_VIBRATION vibration{};
  vibration.wLeftMotorSpeed = left;
  vibration.wRightMotorSpeed = right;
  setState_(index, &vibration);
}

void XInputPads::Poll(XInputPadKeys::Sink& sink) {
  if (getState_ == nullptr) return;
  // The slots with a pad are read every time; the empty ones only when a
  // look is due, as no pad were open.
  const bool look = emptySlots_.Due(PadPoll::Clock::now(), false);
  for (DWORD i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    if (!slot.connected && !look) continue;
    XINPUT_STATE state{};
    if (getState_(i, &state) != ERROR_SUCCESS) {
      // Gone: what it held is let go, as if its buttons were released.
      if (slot.connected) slot.keys.Update(0, 0, 0, sink);
      slot.connected = false;
      slot.rumblePolls = 0;
      continue;
    }
    if (slot.rumblePolls > 0 && --slot.rumblePolls == 0) SetMotors(i, 0, 0);
    if (slot.connected && state.dwPacketNumber == slot.packet) continue;  // nothing moved
    slot.connected = true;
    slot.packet = state.dwPacketNumber;
    const XINPUT_GAMEPAD& pad = state.Gamepad;
    slot.keys.Update(pad.wButtons, pad.sThumbLX, pad.sThumbLY, sink);
  }
}

void XInputPads::Rumble() {
  for (DWORD i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].connected) continue;
    SetMotors(i, 0x6000, 0xC000);
    slots_[i].rumblePolls = kRumblePolls;
  }
}

}  // namespace velmora
