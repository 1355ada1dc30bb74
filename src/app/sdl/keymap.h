#pragma once
// SDL key events to the game's key codes (app/shell/keys.h). Kept free of
// SDL headers so the unit tests can build without SDL: SDL's keycodes for
// character keys are their characters, and its scancodes are the USB HID
// keyboard usage numbers, both fixed by SDL's ABI.
#include <cstdint>

#include "app/shell/keys.h"

namespace velmora {

namespace keymap_detail {

// Keys whose code follows the layout: what the key types decides its code,
// as on Windows, where the key labelled A gives 'A' on every Latin layout.
constexpr uint32_t FromCharacter(int32_t keycode) {
  if (keycode >= 'a' && keycode <= 'z') return static_cast<uint32_t>(keycode - 'a' + 'A');
  if (keycode >= '0' && keycode <= '9') return static_cast<uint32_t>(keycode);
  switch (keycode) {
    case ' ': return key::kSpace;
    case '\r': return key::kReturn;
    case 27: return key::kEscape;
    case '\b': return key::kBackspace;
    case '\t': return key::kTab;
    case 127: return key::kDelete;
    case ';': return key::kSemicolon;
    case '=': return key::kEquals;
    case ',': return key::kComma;
    case '-': return key::kMinus;
    case '.': return key::kPeriod;
    case '/': return key::kSlash;
    case '`': return key::kBackquote;
    case '[': return key::kLeftBracket;
    case '\\': return key::kBackslash;
    case ']': return key::kRightBracket;
    case '\'': return key::kQuote;
    default: return key::kNone;
  }
}

// Everything else by the key's place on the keyboard: also catches letter
// and digit keys whose layout types something outside ASCII (Cyrillic, or the
// French digit row), which Windows codes by their US position.
constexpr uint32_t FromScancode(int32_t scancode) {
  if (scancode >= 4 && scancode <= 29) return static_cast<uint32_t>('A' + scancode - 4);
  if (scancode >= 30 && scancode <= 38) return static_cast<uint32_t>('1' + scancode - 30);
  if (scancode >= 58 && scancode <= 69) return static_cast<uint32_t>(key::kF1 + scancode - 58);          // F1-F12
  if (scancode >= 104 && scancode <= 115) return static_cast<uint32_t>(key::kF1 + 12 + scancode - 104);  // F13-F24
  if (scancode >= 89 && scancode <= 97) return static_cast<uint32_t>(key::kNumpad0 + 1 + scancode - 89);  // keypad 1-9
  switch (scancode) {
    case 39: return '0';
    case 40: return key::kReturn;
    case 41: return key::kEscape;
    case 42: return key::kBackspace;
    case 43: return key::kTab;
    case 44: return key::kSpace;
    case 45: return key::kMinus;  // - _
    case 46: return key::kEquals;  // = +
    case 47: return key::kLeftBracket;  // [ {
    case 48: return key::kRightBracket;  // ] }
    case 49: return key::kBackslash;  // backslash
    case 50: return key::kQuote;  // the ISO # key
    case 51: return key::kSemicolon;  // ; :
    case 52: return key::kQuote;  // ' "
    case 53: return key::kBackquote;  // ` ~
    case 54: return key::kComma;  // , <
    case 55: return key::kPeriod;  // . >
    case 56: return key::kSlash;  // / ?
    case 57: return key::kCapsLock;
    case 70: return key::kPrintScreen;
    case 71: return key::kScrollLock;
    case 72: return key::kPause;
    case 73: return key::kInsert;
    case 74: return key::kHome;
    case 75: return key::kPageUp;
    case 76: return key::kDelete;
    case 77: return key::kEnd;
    case 78: return key::kPageDown;
    case 79: return key::kRight;
    case 80: return key::kLeft;
    case 81: return key::kDown;
    case 82: return key::kUp;
    case 83: return key::kNumLock;
    case 84: return key::kDivide;  // keypad /
    case 85: return key::kMultiply;  // keypad *
    case 86: return key::kSubtract;  // keypad -
    case 87: return key::kAdd;  // keypad +
    case 88: return key::kReturn;  // keypad Enter
    case 98: return key::kNumpad0;  // keypad 0
    case 99: return key::kDecimal;  // keypad .
    case 100: return key::kIsoBackslash;  // the ISO key beside left Shift
    case 101: return key::kApplication;
    case 116: return key::kExecute;
    case 117: return key::kHelp;
    case 119: return key::kSelect;
    case 127: return key::kVolumeMute;
    case 128: return key::kVolumeUp;
    case 129: return key::kVolumeDown;
    case 156: return key::kClear;
    case 159: return key::kSeparator;
    case 224: return key::kControl;
    case 225: return key::kShift;
    case 226: return key::kAlt;
    case 227: return key::kLeftWindows;
    case 228: return key::kControl;
    case 229: return key::kShift;
    case 230: return key::kAlt;
    case 231: return key::kRightWindows;
    case 258: return key::kNextTrack;
    case 259: return key::kPreviousTrack;
    case 260: return key::kStopMedia;
    case 261: return key::kPlayPause;
    case 262: return key::kVolumeMute;
    case 263: return key::kMediaSelect;
    case 265: return key::kMail;
    case 266: return key::kCalculator;
    case 267: return key::kMyComputer;
    case 268: return key::kBrowserSearch;
    case 269: return key::kBrowserHome;
    case 270: return key::kBrowserBack;
    case 271: return key::kBrowserForward;
    case 272: return key::kBrowserStop;
    case 273: return key::kBrowserRefresh;
    case 274: return key::kBrowserFavourites;
    case 282: return key::kSleep;
    default: return key::kNone;
  }
}

}  // namespace keymap_detail

// The virtual-key code of a key, from its SDL keycode and scancode;
// key::kNone for a key that has none.
constexpr uint32_t VirtualKeyOf(int32_t keycode, int32_t scancode) {
  const uint32_t byCharacter = keymap_detail::FromCharacter(keycode);
  return byCharacter != key::kNone ? byCharacter : keymap_detail::FromScancode(scancode);
}

// The code with which an SDL key event reaches the game, or key::kNone
// when it does not: the rule of every shell (GameKeyOf in app/shell/keys.h).
constexpr uint32_t GameKeyOf(int32_t keycode, int32_t scancode, bool release, bool altHeld,
                             bool controlHeld) {
  return GameKeyOf(VirtualKeyOf(keycode, scancode), release, altHeld, controlHeld);
}

}  // namespace velmora
