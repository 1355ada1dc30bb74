/*
 * Maps a virtual key and its modifiers to a shell action, and derives the keys closed to bindings
 * from that same mapping.
 */
#include "app/shell/shell_keys.h"

#include "app/shell/keys.h"

namespace velmora {

ShellKey ShellKeyOf(uint32_t virtualKey, bool altHeld, bool controlHeld) {
  switch (virtualKey) {
    case 'P':
    case key::kPause:
      return ShellKey::kPause;
    case 'M':
      return altHeld || controlHeld ? ShellKey::kNone : ShellKey::kMute;
    case key::kF11:
      return ShellKey::kFullscreen;
    case key::kReturn:
      return altHeld ? ShellKey::kFullscreen : ShellKey::kNone;
    default:
      return ShellKey::kNone;
  }
}

bool IsKeptKey(uint32_t virtualKey) {
  // Asked with no modifier held: M is kept, while Enter, which needs Alt, is not.
  return virtualKey == key::kEscape || ShellKeyOf(virtualKey, false, false) != ShellKey::kNone;
}

}  // namespace velmora
