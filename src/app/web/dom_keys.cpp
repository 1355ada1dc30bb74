/*
 * Turns a browser key event into a virtual key and decides who gets it: the game, the browser or
 * the fullscreen toggle. The typed character is tried first and the key's position second, through
 * number patterns and then a table. UseOfDomKey builds on that result and adds the modifiers and
 * the press or release. No state is kept between events, so the same arguments give the same
 * answer.
 */
#include "app/web/dom_keys.h"

namespace velmora {
namespace {

struct CodeKey {
  std::string_view code;
  uint32_t virtualKey;
};

// KeyboardEvent.code names that are not a letter or a digit row key.
constexpr CodeKey kCodes[] = {
    {"Space", key::kSpace},
    {"Enter", key::kReturn},
    {"NumpadEnter", key::kReturn},
    {"Escape", key::kEscape},
    {"Backspace", key::kBackspace},
    {"Tab", key::kTab},
    {"ArrowLeft", key::kLeft},
    {"ArrowUp", key::kUp},
    {"ArrowRight", key::kRight},
    {"ArrowDown", key::kDown},
    {"ShiftLeft", key::kShift},
    {"ShiftRight", key::kShift},
    {"ControlLeft", key::kControl},
    {"ControlRight", key::kControl},
    {"AltLeft", key::kAlt},
    {"AltRight", key::kAlt},
    {"MetaLeft", key::kLeftWindows},
    {"MetaRight", key::kRightWindows},
    {"ContextMenu", key::kApplication},
    {"CapsLock", key::kCapsLock},
    {"Insert", key::kInsert},
    {"Delete", key::kDelete},
    {"Home", key::kHome},
    {"End", key::kEnd},
    {"PageUp", key::kPageUp},
    {"PageDown", key::kPageDown},
    {"PrintScreen", key::kPrintScreen},
    {"ScrollLock", key::kScrollLock},
    {"Pause", key::kPause},
    {"NumLock", key::kNumLock},
    {"NumpadDivide", key::kDivide},
    {"NumpadMultiply", key::kMultiply},
    {"NumpadSubtract", key::kSubtract},
    {"NumpadAdd", key::kAdd},
    {"NumpadDecimal", key::kDecimal},
    {"Semicolon", key::kSemicolon},
    {"Equal", key::kEquals},
    {"Comma", key::kComma},
    {"Minus", key::kMinus},
    {"Period", key::kPeriod},
    {"Slash", key::kSlash},
    {"Backquote", key::kBackquote},
    {"BracketLeft", key::kLeftBracket},
    {"Backslash", key::kBackslash},
    {"BracketRight", key::kRightBracket},
    {"Quote", key::kQuote},
    {"IntlBackslash", key::kIsoBackslash},
};

// The size counts bytes, so a Cyrillic letter (two bytes in UTF-8) and names such as "Dead" give
// kNone and leave the choice to the position.
uint32_t FromCharacter(std::string_view key) {
  if (key.size() != 1) return key::kNone;
  const char c = key[0];
  if (c >= 'a' && c <= 'z') return static_cast<uint32_t>(c - 'a' + 'A');
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<uint32_t>(c);
  return key::kNone;
}

// A decimal number of one or two digits after `prefix`, within [low, high].
bool NumberAfter(std::string_view text, std::string_view prefix, int low, int high, int& value) {
  // At least one digit must follow: "F" alone fails here, and "NumpadEnter" is too long and falls
  // through to the table.
  if (text.size() <= prefix.size() || text.size() > prefix.size() + 2 ||
      text.substr(0, prefix.size()) != prefix) {
    return false;
  }
  // From here `value` changes even when the result is false, so callers read it only after true.
  value = 0;
  for (const char c : text.substr(prefix.size())) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= low && value <= high;
}

uint32_t FromCode(std::string_view code) {
  int n = 0;
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
    return static_cast<uint32_t>(code[3]);
  }
  if (NumberAfter(code, "Digit", 0, 9, n)) return static_cast<uint32_t>('0' + n);
  if (NumberAfter(code, "Numpad", 0, 9, n)) return static_cast<uint32_t>(key::kNumpad0 + n);
  // F1 counts from one, hence the -1: "F12" gives 112 - 1 + 12 = 123. "F0" and "F25" are out of
  // range, and "Fn" has no digit.
  if (NumberAfter(code, "F", 1, 24, n)) return static_cast<uint32_t>(key::kF1 - 1 + n);
  for (const CodeKey& entry : kCodes) {
    if (entry.code == code) return entry.virtualKey;
  }
  return key::kNone;
}

}  // namespace

uint32_t VirtualKeyOfDom(std::string_view key, std::string_view code) {
  const uint32_t byCharacter = FromCharacter(key);
  // The keypad's digits keep their own codes, as on Windows with Num Lock on.
  if (byCharacter != key::kNone && code.substr(0, 6) != "Numpad") return byCharacter;
  // FromCharacter rejects a space, so it is matched here whatever `code` says.
  if (key == " ") return key::kSpace;
  return FromCode(code);
}

DomKeyUse UseOfDomKey(std::string_view key, std::string_view code, bool release, bool alt, bool control,
                      bool meta) {
  DomKeyUse use;
  const uint32_t own = VirtualKeyOfDom(key, code);
  if (own == key::kF11) {
    // A release sets this as well; velmora_key passes the toggle on only for a press.
    use.fullscreen = !alt && !control && !meta;
    use.suppress = use.fullscreen;
    return use;
  }
  // Tab moves the page's focus from control to control: the browser's.
  if (meta || own == key::kTab) return use;
  // Passed on even when `own` is kNone: the release of an unmapped key comes back as kUnassigned,
  // which still stops the walk.
  use.virtualKey = GameKeyOf(own, release, alt, control);
  // With Control held the game hears the key but the browser acts too: Ctrl+R gives 'R' and is not
  // suppressed.
  use.suppress = use.virtualKey != key::kNone && !IsFunctionKey(use.virtualKey) && !control;
  return use;
}

}  // namespace velmora
