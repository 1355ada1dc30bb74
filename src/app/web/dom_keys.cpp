#include "app/web/dom_keys.h"

namespace velmora {
namespace {

constexpr uint32_t kVkTab = 9;
constexpr uint32_t kVkAlt = 18;
constexpr uint32_t kVkF10 = 121;

struct CodeKey {
  std::string_view code;
  uint32_t virtualKey;
};

// KeyboardEvent.code names that are not a letter or a digit row key.
constexpr CodeKey kCodes[] = {
    {"Space", 32},         {"Enter", 13},        {"NumpadEnter", 13},   {"Escape", 27},
    {"Backspace", 8},      {"Tab", 9},           {"ArrowLeft", 37},     {"ArrowUp", 38},
    {"ArrowRight", 39},    {"ArrowDown", 40},    {"ShiftLeft", 16},     {"ShiftRight", 16},
    {"ControlLeft", 17},   {"ControlRight", 17}, {"AltLeft", 18},       {"AltRight", 18},
    {"MetaLeft", 0x5B},    {"MetaRight", 0x5C},  {"ContextMenu", 0x5D}, {"CapsLock", 0x14},
    {"Insert", 0x2D},      {"Delete", 0x2E},     {"Home", 0x24},        {"End", 0x23},
    {"PageUp", 0x21},      {"PageDown", 0x22},   {"PrintScreen", 0x2C}, {"ScrollLock", 0x91},
    {"Pause", 0x13},       {"NumLock", 0x90},    {"NumpadDivide", 0x6F}, {"NumpadMultiply", 0x6A},
    {"NumpadSubtract", 0x6D}, {"NumpadAdd", 0x6B}, {"NumpadDecimal", 0x6E}, {"Semicolon", 0xBA},
    {"Equal", 0xBB},       {"Comma", 0xBC},      {"Minus", 0xBD},       {"Period", 0xBE},
    {"Slash", 0xBF},       {"Backquote", 0xC0},  {"BracketLeft", 0xDB}, {"Backslash", 0xDC},
    {"BracketRight", 0xDD}, {"Quote", 0xDE},     {"IntlBackslash", 0xE2},
};

uint32_t FromCharacter(std::string_view key) {
  if (key.size() != 1) return kNoDomKey;
  const char c = key[0];
  if (c >= 'a' && c <= 'z') return static_cast<uint32_t>(c - 'a' + 'A');
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<uint32_t>(c);
  return kNoDomKey;
}

// A decimal number of one or two digits after `prefix`, within [low, high].
bool NumberAfter(std::string_view text, std::string_view prefix, int low, int high, int& value) {
  if (text.size() <= prefix.size() || text.size() > prefix.size() + 2 ||
      text.substr(0, prefix.size()) != prefix) {
    return false;
  }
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
  if (NumberAfter(code, "Numpad", 0, 9, n)) return static_cast<uint32_t>(0x60 + n);
  if (NumberAfter(code, "F", 1, 24, n)) return static_cast<uint32_t>(111 + n);
  for (const CodeKey& entry : kCodes) {
    if (entry.code == code) return entry.virtualKey;
  }
  return kNoDomKey;
}

}  // namespace

uint32_t VirtualKeyOfDom(std::string_view key, std::string_view code) {
  const uint32_t byCharacter = FromCharacter(key);
  // The keypad's digits keep their own codes, as on Windows with Num Lock on.
  if (byCharacter != kNoDomKey && code.substr(0, 6) != "Numpad") return byCharacter;
  if (key == " ") return 32;
  return FromCode(code);
}

DomKeyUse UseOfDomKey(std::string_view key, std::string_view code, bool release, bool alt, bool control,
                      bool meta) {
  DomKeyUse use;
  uint32_t virtualKey = VirtualKeyOfDom(key, code);
  if (virtualKey == kNoDomKey && release) virtualKey = kVkUnassignedKey;
  if (virtualKey == kVkF11) {
    use.fullscreen = !alt && !control && !meta;
    use.suppress = use.fullscreen;
    return use;
  }
  // Tab moves the page's focus from control to control: the browser's.
  if (virtualKey == kNoDomKey || meta || virtualKey == kVkTab || virtualKey == kVkAlt ||
      virtualKey == kVkF10 ||
      (alt && !control)) {
    return use;
  }
  use.virtualKey = virtualKey;
  const bool functionKey = virtualKey >= 112 && virtualKey <= 135;
  use.suppress = !functionKey && !control;
  return use;
}

}  // namespace velmora
