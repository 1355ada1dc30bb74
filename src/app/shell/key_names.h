#pragma once
// The names a settings file gives keys, as the Windows virtual-key codes
// they stand for. The names are SDL's (the Linux window reads the file with
// SDL's own table), so one settings.ini means the same keys on Linux and on
// Windows: letters and digits, F1 to F24, Up, Down, Left, Right, Space,
// Return, Escape, Tab, Backspace, Insert, Delete, Home, End, PageUp,
// PageDown, the Shift, Ctrl and Alt keys by side, CapsLock, the keypad
// ("Keypad 0" to "Keypad 9", "Keypad Enter", "Keypad +", ...) and the
// punctuation keys by their US characters. Any case; free of platform
// headers.
#include <cstdint>
#include <string>

namespace velmora {

// False for a name the table does not know.
bool WindowsKeyOfName(const std::string& name, uint32_t& code);
// The name a settings file gives the key of this code, spelt as SDL spells
// it ("W", "F1", "Left Shift", "Keypad 5"); empty for a key it has no name for.
std::string WindowsKeyName(uint32_t code);

}  // namespace velmora
