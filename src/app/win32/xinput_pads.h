#pragma once
// Game pads through XInput, loaded at run time from the system's DLL
// (xinput1_4, else xinput1_3, else xinput9_1_0): without any the keyboard
// plays alone. The pads plugged in are read once a timer event, the empty
// slots looked at once a second (the shared rule of app/shell/pad_poll.h,
// with a longer period: asking an empty slot costs real time on Windows),
// and each pad goes through the shared pad mapping, so it gives the game
// the keys a pad gives on Linux.
#include <windows.h>

#include <array>
#include <cstdint>

#include "app/shell/pad_poll.h"
#include "app/win32/xinput_pad.h"

namespace velmora {

class XInputPads {
 public:
  XInputPads();
  XInputPads(const XInputPads&) = delete;
  XInputPads& operator=(const XInputPads&) = delete;
  ~XInputPads();

  // The DLL that was loaded, or null when there is none.
  const wchar_t* library() const { return libraryName_; }

  // Reads the pads and hands their changes to `sink`; ends rumbles that
  // have run their time.
  void Poll(XInputPadKeys::Sink& sink);
  // A short rumble on every pad there is.
  void Rumble();

 private:
  using GetStateFunction = DWORD(WINAPI*)(DWORD, void*);
  using SetStateFunction = DWORD(WINAPI*)(DWORD, void*);

  struct Slot {
    bool connected = false;
    DWORD packet = 0;
    XInputPadKeys keys;
    int rumblePolls = 0;  // polls until the rumble stops, 0: still
  };

  void SetMotors(DWORD index, uint16_t left, uint16_t right);

  HMODULE library_ = nullptr;
  const wchar_t* libraryName_ = nullptr;
  GetStateFunction getState_ = nullptr;
  SetStateFunction setState_ = nullptr;
  std::array<Slot, 4> slots_;
  PadPoll emptySlots_{std::chrono::seconds(1)};
};

}  // namespace velmora
