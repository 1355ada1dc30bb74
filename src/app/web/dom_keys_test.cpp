#include "app/web/dom_keys.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "game/game.h"

namespace velmora {
namespace {

struct KeyCase {
  const char* key;
  const char* code;
  uint32_t virtualKey;
};

TEST(DomKeysTest, KeysGiveTheDesktopsVirtualKeyCodes) {
  const KeyCase cases[] = {
      // The game's keys.
      {" ", "Space", VK_SPACE_KEY},
      {"ArrowLeft", "ArrowLeft", VK_LEFT_KEY},
      {"ArrowUp", "ArrowUp", VK_UP_KEY},
      {"ArrowRight", "ArrowRight", VK_RIGHT_KEY},
      {"ArrowDown", "ArrowDown", VK_DOWN_KEY},
      {"z", "KeyZ", VK_Z_KEY},
      {"Z", "KeyZ", VK_Z_KEY},  // with Shift or Caps Lock
      {"x", "KeyX", VK_X_KEY},
      {"c", "KeyC", VK_C_KEY},
      // The letter typed decides, as on Windows: Z on a German layout sits
      // where the US Y is; A on a French one where the US Q is.
      {"z", "KeyY", VK_Z_KEY},
      {"a", "KeyQ", 'A'},
      // Nothing Latin typed: the key's place decides (Cyrillic, the French
      // digit row, dead keys).
      {"\xd1\x8f", "KeyZ", VK_Z_KEY},
      {"&", "Digit1", '1'},
      {"Dead", "BracketLeft", 0xDB},
      {"7", "Digit7", '7'},
      // Keypad digits keep their own codes.
      {"7", "Numpad7", 0x67},
      {"0", "Numpad0", 0x60},
      {"Enter", "NumpadEnter", 13},
      {"Enter", "Enter", 13},
      {"Escape", "Escape", 27},
      {"Shift", "ShiftRight", 16},
      {"Control", "ControlLeft", 17},
      {"F1", "F1", 112},
      {"F12", "F12", 123},
      {"F24", "F24", 135},
      {";", "Semicolon", 0xBA},
      // No code: the game never hears them.
      {"Unidentified", "", key::kNone},
      {"F25", "F25", key::kNone},
      {"F0", "F0", key::kNone},
      {"Fn", "Fn", key::kNone},
      {"", "Key", key::kNone},
      {"", "Keyz", key::kNone},
      {"", "Digit10", key::kNone},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(VirtualKeyOfDom(c.key, c.code), c.virtualKey) << c.key << " / " << c.code;
  }
}

TEST(DomKeysTest, ThePageKeepsTheGamesKeysAndLeavesTheBrowsersAlone) {
  struct UseCase {
    const char* key;
    const char* code;
    bool alt, control, meta;
    uint32_t virtualKey;
    bool suppress, fullscreen;
  };
  const UseCase cases[] = {
      // Space and the arrows would scroll the page.
      {" ", "Space", false, false, false, VK_SPACE_KEY, true, false},
      {"ArrowDown", "ArrowDown", false, false, false, VK_DOWN_KEY, true, false},
      {"z", "KeyZ", false, false, false, VK_Z_KEY, true, false},
      // The browser's own: reload, developer tools, Ctrl+R.
      {"F5", "F5", false, false, false, 116, false, false},
      {"r", "KeyR", false, true, false, 'R', false, false},
      // The system's: Alt and F10 menus, the Meta key's shortcuts.
      {"Alt", "AltLeft", true, false, false, key::kNone, false, false},
      {"F10", "F10", false, false, false, key::kNone, false, false},
      {"f", "KeyF", true, false, false, key::kNone, false, false},
      {"c", "KeyC", false, false, true, key::kNone, false, false},
      // Tab and Shift+Tab move the focus between the page's controls.
      {"Tab", "Tab", false, false, false, key::kNone, false, false},
      // AltGr arrives as Control with Alt and types ordinary keys.
      {"@", "KeyQ", true, true, false, 'Q', false, false},
      // F11 is the shell's fullscreen, never the game's.
      {"F11", "F11", false, false, false, key::kNone, true, true},
      {"F11", "F11", false, true, false, key::kNone, false, false},
  };
  for (const UseCase& c : cases) {
    for (const bool release : {false, true}) {
      const DomKeyUse use = UseOfDomKey(c.key, c.code, release, c.alt, c.control, c.meta);
      EXPECT_EQ(use.virtualKey, c.virtualKey) << c.code << (release ? " released" : " pressed");
      EXPECT_EQ(use.suppress, c.suppress) << c.code;
      EXPECT_EQ(use.fullscreen, c.fullscreen) << c.code;
    }
  }
}

TEST(DomKeysTest, TheReleaseOfAKeyWithNoCodeStillStopsTheWalk) {
  EXPECT_EQ(UseOfDomKey("Unidentified", "Lang1", false, false, false, false).virtualKey, key::kNone);
  EXPECT_EQ(UseOfDomKey("Unidentified", "Lang1", true, false, false, false).virtualKey, key::kUnassigned);
  EXPECT_EQ(UseOfDomKey("Unidentified", "Lang1", true, true, false, false).virtualKey, key::kNone)
      << "with Alt held it is the system's";
}

}  // namespace
}  // namespace velmora
