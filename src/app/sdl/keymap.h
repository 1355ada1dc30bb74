#pragma once
// SDL key events to the Windows virtual-key codes the game reads. Kept free
// of SDL headers so the unit tests can build without SDL: SDL's keycodes for
// character keys are their characters, and its scancodes are the USB HID
// keyboard usage numbers, both fixed by SDL's ABI.
#include <cstdint>

namespace velmora {

constexpr uint32_t kNoVirtualKey = 0;
constexpr uint32_t kVkMenu = 18;  // Alt
constexpr uint32_t kVkF10 = 121;

namespace keymap_detail {

// Keys whose code follows the layout: what the key types decides its code,
// as on Windows, where the key labelled A gives 'A' on every Latin layout.
constexpr uint32_t FromCharacter(int32_t keycode) {
  if (keycode >= 'a' && keycode <= 'z') return static_cast<uint32_t>(keycode - 'a' + 'A');
  if (keycode >= '0' && keycode <= '9') return static_cast<uint32_t>(keycode);
  switch (keycode) {
    case ' ': return 32;
    case '\r': return 13;
    case 27: return 27;
    case '\b': return 8;
    case '\t': return 9;
    case 127: return 0x2E;  // Delete
    case ';': return 0xBA;
    case '=': return 0xBB;
    case ',': return 0xBC;
    case '-': return 0xBD;
    case '.': return 0xBE;
    case '/': return 0xBF;
    case '`': return 0xC0;
    case '[': return 0xDB;
    case '\\': return 0xDC;
    case ']': return 0xDD;
    case '\'': return 0xDE;
    default: return kNoVirtualKey;
  }
}

// Everything else by the key's place on the keyboard: also catches letter
// and digit keys whose layout types something outside ASCII (Cyrillic, or the
// French digit row), which Windows codes by their US position.
constexpr uint32_t FromScancode(int32_t scancode) {
  if (scancode >= 4 && scancode <= 29) return static_cast<uint32_t>('A' + scancode - 4);
  if (scancode >= 30 && scancode <= 38) return static_cast<uint32_t>('1' + scancode - 30);
  if (scancode >= 58 && scancode <= 69) return static_cast<uint32_t>(112 + scancode - 58);    // F1-F12
  if (scancode >= 104 && scancode <= 115) return static_cast<uint32_t>(124 + scancode - 104);  // F13-F24
  if (scancode >= 89 && scancode <= 97) return static_cast<uint32_t>(0x61 + scancode - 89);    // keypad 1-9
  switch (scancode) {
    case 39: return '0';
    case 40: return 13;     // Return
    case 41: return 27;     // Escape
    case 42: return 8;      // Backspace
    case 43: return 9;      // Tab
    case 44: return 32;     // Space
    case 45: return 0xBD;   // - _
    case 46: return 0xBB;   // = +
    case 47: return 0xDB;   // [ {
    case 48: return 0xDD;   // ] }
    case 49: return 0xDC;   // backslash
    case 50: return 0xDE;   // the ISO # key
    case 51: return 0xBA;   // ; :
    case 52: return 0xDE;   // ' "
    case 53: return 0xC0;   // ` ~
    case 54: return 0xBC;   // , <
    case 55: return 0xBE;   // . >
    case 56: return 0xBF;   // / ?
    case 57: return 0x14;   // Caps Lock
    case 70: return 0x2C;   // Print Screen
    case 71: return 0x91;   // Scroll Lock
    case 72: return 0x13;   // Pause
    case 73: return 0x2D;   // Insert
    case 74: return 0x24;   // Home
    case 75: return 0x21;   // Page Up
    case 76: return 0x2E;   // Delete
    case 77: return 0x23;   // End
    case 78: return 0x22;   // Page Down
    case 79: return 39;     // Right
    case 80: return 37;     // Left
    case 81: return 40;     // Down
    case 82: return 38;     // Up
    case 83: return 0x90;   // Num Lock
    case 84: return 0x6F;   // keypad /
    case 85: return 0x6A;   // keypad *
    case 86: return 0x6D;   // keypad -
    case 87: return 0x6B;   // keypad +
    case 88: return 13;     // keypad Enter
    case 98: return 0x60;   // keypad 0
    case 99: return 0x6E;   // keypad .
    case 100: return 0xE2;  // the ISO key beside left Shift
    case 101: return 0x5D;  // Application (context menu)
    case 116: return 0x2B;  // Execute
    case 117: return 0x2F;  // Help
    case 119: return 0x29;  // Select
    case 127: return 0xAD;  // Mute
    case 128: return 0xAF;  // Volume Up
    case 129: return 0xAE;  // Volume Down
    case 156: return 0x0C;  // Clear
    case 159: return 0x6C;  // keypad separator
    case 224: return 17;    // left Control
    case 225: return 16;    // left Shift
    case 226: return kVkMenu;
    case 227: return 0x5B;  // left Windows key
    case 228: return 17;    // right Control
    case 229: return 16;    // right Shift
    case 230: return kVkMenu;
    case 231: return 0x5C;  // right Windows key
    case 258: return 0xB0;  // next track
    case 259: return 0xB1;  // previous track
    case 260: return 0xB2;  // stop
    case 261: return 0xB3;  // play/pause
    case 262: return 0xAD;  // mute
    case 263: return 0xB5;  // media select
    case 265: return 0xB4;  // mail
    case 266: return 0xB7;  // calculator
    case 267: return 0xB6;  // my computer
    case 268: return 0xAA;  // browser search
    case 269: return 0xAC;  // browser home
    case 270: return 0xA6;  // browser back
    case 271: return 0xA7;  // browser forward
    case 272: return 0xA9;  // browser stop
    case 273: return 0xA8;  // browser refresh
    case 274: return 0xAB;  // browser favourites
    case 282: return 0x5F;  // sleep
    default: return kNoVirtualKey;
  }
}

}  // namespace keymap_detail

// The virtual-key code of a key, from its SDL keycode and scancode;
// kNoVirtualKey for a key that has none.
constexpr uint32_t VirtualKeyOf(int32_t keycode, int32_t scancode) {
  const uint32_t byCharacter = keymap_detail::FromCharacter(keycode);
  return byCharacter != kNoVirtualKey ? byCharacter : keymap_detail::FromScancode(scancode);
}

// Keys that Windows sends as system keys, which never reach the game: F10,
// Alt itself, and any key while Alt is held without Control (Control+Alt is
// AltGr on many layouts and types ordinary keys).
constexpr bool IsSystemKey(uint32_t virtualKey, bool altHeld, bool controlHeld) {
  if (virtualKey == kVkF10) return true;
  return (altHeld || virtualKey == kVkMenu) && !controlHeld;
}

// The code given to the release of a key that has no virtual-key code
// (keypad =, the language keys of Japanese and Korean keyboards, Power, an
// unknown scancode): 255, which Windows keyboard layouts also give a key
// with no code of its own. The release of any key stops the hero's walk,
// so these releases must reach the game, and a recording writes them as
// `up 255`.
constexpr uint32_t kVkUnassigned = 255;

// The code with which a key event reaches the game, or kNoVirtualKey when
// it does not: system keys never do, nor the press of a key with no code
// (the game does nothing with it).
constexpr uint32_t GameKeyOf(int32_t keycode, int32_t scancode, bool release, bool altHeld,
                             bool controlHeld) {
  uint32_t code = VirtualKeyOf(keycode, scancode);
  if (code == kNoVirtualKey) {
    if (!release) return kNoVirtualKey;
    code = kVkUnassigned;
  }
  return IsSystemKey(code, altHeld, controlHeld) ? kNoVirtualKey : code;
}

}  // namespace velmora
