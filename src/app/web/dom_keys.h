#pragma once
// Browser key events to the Windows virtual-key codes the game reads, as the
// desktop maps them: a key that types a Latin letter or a digit gives that
// character's code whatever the layout; every other key is known by its
// place on the keyboard (KeyboardEvent.code, which names the US position).
#include <cstdint>
#include <string_view>

namespace velmora {

constexpr uint32_t kNoDomKey = 0;
constexpr uint32_t kVkF11 = 122;
// The release of a key with no code of its own still stops the walk, as
// any key-up does: it reaches the game as 255, as from the desktop.
constexpr uint32_t kVkUnassignedKey = 255;

// `key` and `code` are KeyboardEvent.key and KeyboardEvent.code.
uint32_t VirtualKeyOfDom(std::string_view key, std::string_view code);

// What the page does with a key event.
struct DomKeyUse {
  uint32_t virtualKey = kNoDomKey;  // kNoDomKey: the game does not hear it
  bool suppress = false;            // preventDefault: the browser must not act on it
  bool fullscreen = false;          // the shell's fullscreen toggle (F11)
};

// Alt, F10 and Alt without Control are the browser's menu keys, as Windows
// keeps them for itself; Meta (the Windows or Command key) belongs to
// the system. Function keys stay the browser's (reload, developer tools),
// so only the game's own keys and the other plain keys are kept from it.
DomKeyUse UseOfDomKey(std::string_view key, std::string_view code, bool release, bool alt, bool control,
                      bool meta);

}  // namespace velmora
