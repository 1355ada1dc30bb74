#pragma once
// The game's key vocabulary, shared by every shell: the Windows virtual-key
// codes that key events carry to the game (and that recordings write), the
// names scripts give them, and which keys are the system's and never reach
// the game. Each platform folder only translates its own key events into
// these codes.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/game.h"

namespace velmora {
namespace key {

// No code: the key does not reach the game.
constexpr uint32_t kNone = 0;

constexpr uint32_t kBackspace = 8;
constexpr uint32_t kTab = 9;
constexpr uint32_t kClear = 0x0C;
constexpr uint32_t kReturn = 13;
constexpr uint32_t kShift = 16;
constexpr uint32_t kControl = 17;
constexpr uint32_t kAlt = 18;  // VK_MENU
constexpr uint32_t kPause = 0x13;
constexpr uint32_t kCapsLock = 0x14;
constexpr uint32_t kEscape = 27;
constexpr uint32_t kSpace = VK_SPACE_KEY;
constexpr uint32_t kPageUp = 0x21;
constexpr uint32_t kPageDown = 0x22;
constexpr uint32_t kEnd = 0x23;
constexpr uint32_t kHome = 0x24;
constexpr uint32_t kLeft = VK_LEFT_KEY;
constexpr uint32_t kUp = VK_UP_KEY;
constexpr uint32_t kRight = VK_RIGHT_KEY;
constexpr uint32_t kDown = VK_DOWN_KEY;
constexpr uint32_t kSelect = 0x29;
constexpr uint32_t kExecute = 0x2B;
constexpr uint32_t kPrintScreen = 0x2C;
constexpr uint32_t kInsert = 0x2D;
constexpr uint32_t kDelete = 0x2E;
constexpr uint32_t kHelp = 0x2F;
// The letters and digits are their upper-case ASCII characters: 'A', '0'.
constexpr uint32_t kSword = VK_Z_KEY;
constexpr uint32_t kThrow = VK_X_KEY;
constexpr uint32_t kBomb = VK_C_KEY;
constexpr uint32_t kLeftWindows = 0x5B;
constexpr uint32_t kRightWindows = 0x5C;
constexpr uint32_t kApplication = 0x5D;  // the context-menu key
constexpr uint32_t kSleep = 0x5F;
constexpr uint32_t kNumpad0 = 0x60;  // to kNumpad0 + 9
constexpr uint32_t kMultiply = 0x6A;
constexpr uint32_t kAdd = 0x6B;
constexpr uint32_t kSeparator = 0x6C;
constexpr uint32_t kSubtract = 0x6D;
constexpr uint32_t kDecimal = 0x6E;  // the keypad's point
constexpr uint32_t kDivide = 0x6F;
constexpr uint32_t kF1 = 112;  // to kF1 + 23, F24
constexpr uint32_t kF10 = 121;
constexpr uint32_t kF11 = 122;
constexpr uint32_t kF24 = 135;
constexpr uint32_t kNumLock = 0x90;
constexpr uint32_t kScrollLock = 0x91;
constexpr uint32_t kBrowserBack = 0xA6;
constexpr uint32_t kBrowserForward = 0xA7;
constexpr uint32_t kBrowserRefresh = 0xA8;
constexpr uint32_t kBrowserStop = 0xA9;
constexpr uint32_t kBrowserSearch = 0xAA;
constexpr uint32_t kBrowserFavourites = 0xAB;
constexpr uint32_t kBrowserHome = 0xAC;
constexpr uint32_t kVolumeMute = 0xAD;
constexpr uint32_t kVolumeDown = 0xAE;
constexpr uint32_t kVolumeUp = 0xAF;
constexpr uint32_t kNextTrack = 0xB0;
constexpr uint32_t kPreviousTrack = 0xB1;
constexpr uint32_t kStopMedia = 0xB2;
constexpr uint32_t kPlayPause = 0xB3;
constexpr uint32_t kMail = 0xB4;
constexpr uint32_t kMediaSelect = 0xB5;
constexpr uint32_t kMyComputer = 0xB6;
constexpr uint32_t kCalculator = 0xB7;
// The punctuation keys by their US places.
constexpr uint32_t kSemicolon = 0xBA;
constexpr uint32_t kEquals = 0xBB;
constexpr uint32_t kComma = 0xBC;
constexpr uint32_t kMinus = 0xBD;
constexpr uint32_t kPeriod = 0xBE;  // the main keyboard's full stop
constexpr uint32_t kSlash = 0xBF;
constexpr uint32_t kBackquote = 0xC0;
constexpr uint32_t kLeftBracket = 0xDB;
constexpr uint32_t kBackslash = 0xDC;
constexpr uint32_t kRightBracket = 0xDD;
constexpr uint32_t kQuote = 0xDE;
constexpr uint32_t kIsoBackslash = 0xE2;  // the ISO key beside the left Shift
// The code given to the release of a key that has no code of its own
// (keypad =, the language keys of Japanese and Korean keyboards, Power):
// 255, which Windows keyboard layouts also give such a key. The release of
// any key stops the hero's walk, so these releases must reach the game, and
// a recording writes them as `up 255`.
constexpr uint32_t kUnassigned = 255;

}  // namespace key

constexpr bool IsFunctionKey(uint32_t code) { return code >= key::kF1 && code <= key::kF24; }

// Keys that Windows sends as system keys, which never reach the game: F10,
// Alt itself, and any key while Alt is held without Control (Control+Alt is
// AltGr on many layouts and types ordinary keys). Every shell keeps them
// from the game the same way, so a recording made anywhere holds the same
// keys.
constexpr bool IsSystemKey(uint32_t code, bool altHeld, bool controlHeld) {
  if (code == key::kF10) return true;
  return (altHeld || code == key::kAlt) && !controlHeld;
}

// The code with which a key event reaches the game, from the code the
// platform's key has (key::kNone when it has none): key::kNone when it does
// not reach it. System keys never do, nor the press of a key with no code
// (the game does nothing with it); the release of such a key comes as
// key::kUnassigned.
constexpr uint32_t GameKeyOf(uint32_t code, bool release, bool altHeld, bool controlHeld) {
  if (code == key::kNone) {
    if (!release) return key::kNone;
    code = key::kUnassigned;
  }
  return IsSystemKey(code, altHeld, controlHeld) ? key::kNone : code;
}

// A script's name of a key: SPACE, LEFT, UP, RIGHT, DOWN, RETURN, ESCAPE,
// SHIFT or CONTROL in any case, a single letter or digit, or a code of two
// or more decimal digits from 0 to 255 ("05", "255"). False for anything else.
bool ParseKeyName(std::string_view word, uint32_t& code);

// The name a recording writes for a key code, which ParseKeyName reads
// back as the same code.
std::string KeyName(uint32_t code);

}  // namespace velmora
