#pragma once
// Browser key events to the game's key codes (app/shell/keys.h), as the
// desktop maps them: a key that types a Latin letter or a digit gives that
// character's code whatever the layout; every other key is known by its
// place on the keyboard (KeyboardEvent.code, which names the US position).
#include <cstdint>
#include <string_view>

#include "app/shell/keys.h"

namespace velmora {

// `key` and `code` are KeyboardEvent.key and KeyboardEvent.code; key::kNone
// for a key with no code.
uint32_t VirtualKeyOfDom(std::string_view key, std::string_view code);

// What the page does with a key event.
struct DomKeyUse {
  uint32_t virtualKey = key::kNone;  // key::kNone: the game does not hear it
  bool suppress = false;             // preventDefault: the browser must not act on it
  bool fullscreen = false;           // the shell's fullscreen toggle (F11)
};

// The system keys (IsSystemKey: Alt, F10, keys with Alt and no Control) are
// the browser's menu keys, as Windows keeps them for itself; Meta (the
// Windows or Command key) belongs to the system. Function keys stay the
// browser's (reload, developer tools), so only the game's own keys and the
// other plain keys are kept from it.
DomKeyUse UseOfDomKey(std::string_view key, std::string_view code, bool release, bool alt, bool control,
                      bool meta);

}  // namespace velmora
