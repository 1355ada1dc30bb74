#pragma once
// The settings file's key names as the Win32 window's keys: Windows
// virtual-key codes, with Shift, Ctrl and Alt by their side (the window
// tells a key message's side from its scan code). No Win32 header, so the
// unit tests read settings files natively the way the Windows program does.
#include <cstdint>
#include <string>

#include "app/shell/settings.h"

namespace velmora {

class WindowsKeyNaming : public KeyNaming {
 public:
  bool Find(const std::string& name, int32_t& key) const override;
  // The keys are Windows' own virtual keys.
  uint32_t VirtualKey(int32_t key) const override;
  bool IsAlt(int32_t key) const override;
};

}  // namespace velmora
