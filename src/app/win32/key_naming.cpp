#include "app/win32/key_naming.h"

#include "app/shell/key_names.h"

namespace velmora {

bool WindowsKeyNaming::Find(const std::string& name, int32_t& key) const {
  uint32_t code = 0;
  if (!WindowsKeyOfName(name, code)) return false;
  key = static_cast<int32_t>(code);
  return true;
}

uint32_t WindowsKeyNaming::VirtualKey(int32_t key) const { return static_cast<uint32_t>(key); }

bool WindowsKeyNaming::IsAlt(int32_t key) const {
  // Alt itself, and its left and right keys.
  return key == 0x12 || key == 0xA4 || key == 0xA5;
}

}  // namespace velmora
