/*
 * Translates between key names and Windows virtual-key codes in both directions. Letters, digits
 * and function keys are computed, since their codes run in sequence; the rest are looked up in one
 * table that both functions walk from the top. Reading ignores case, while writing gives the
 * table's own spelling.
 */
#include "app/shell/key_names.h"

#include "app/shell/settings_words.h"

namespace velmora {
namespace {

struct Named {
  const char* name;  // as SDL spells it
  uint32_t code;
};

// Windows' codes, from its virtual-key table. Where two names give one
// code, the first is the one a key is shown by.
constexpr Named kNames[] = {
    {"Space", 0x20},       {"Return", 0x0D},       {"Enter", 0x0D},          {"Escape", 0x1B},
    {"Tab", 0x09},         {"Backspace", 0x08},    {"Insert", 0x2D},         {"Delete", 0x2E},
    {"Home", 0x24},        {"End", 0x23},          {"PageUp", 0x21},         {"PageDown", 0x22},
    {"Up", 0x26},          {"Down", 0x28},         {"Left", 0x25},           {"Right", 0x27},
    {"Left Shift", 0xA0},  {"Right Shift", 0xA1},  {"Left Ctrl", 0xA2},      {"Right Ctrl", 0xA3},
    {"Left Alt", 0xA4},    {"Right Alt", 0xA5},    {"CapsLock", 0x14},       {"Pause", 0x13},
    {"Keypad 0", 0x60},    {"Keypad 1", 0x61},     {"Keypad 2", 0x62},       {"Keypad 3", 0x63},
    {"Keypad 4", 0x64},    {"Keypad 5", 0x65},     {"Keypad 6", 0x66},       {"Keypad 7", 0x67},
    {"Keypad 8", 0x68},    {"Keypad 9", 0x69},     {"Keypad *", 0x6A},       {"Keypad +", 0x6B},
    {"Keypad -", 0x6D},    {"Keypad .", 0x6E},     {"Keypad /", 0x6F},       {"Keypad Enter", 0x0D},
    {";", 0xBA},           {"=", 0xBB},            {",", 0xBC},              {"-", 0xBD},
    {".", 0xBE},           {"/", 0xBF},            {"`", 0xC0},              {"[", 0xDB},
    {"\\", 0xDC},          {"]", 0xDD},            {"'", 0xDE},
};

}  // namespace

// Writes `code` only on success, so a caller's earlier value survives an unknown name.
bool WindowsKeyOfName(const std::string& name, uint32_t& code) {
  const std::string lower = AsciiLower(name);
  if (lower.size() == 1 && ((lower[0] >= 'a' && lower[0] <= 'z') || (lower[0] >= '0' && lower[0] <= '9'))) {
    // Letters have the codes of their capitals: 'w' is 119 - 97 + 65 = 87, or 0x57. Digits sort
    // below 'a' and stay as they are.
    code = static_cast<uint32_t>(lower[0] >= 'a' ? lower[0] - 'a' + 'A' : lower[0]);
    return true;
  }
  // A lone "f" has already been taken as the letter. At most two digits follow here, so the number
  // cannot overflow.
  if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f') {
    int number = 0;
    for (size_t i = 1; i < lower.size(); ++i) {
      if (lower[i] < '0' || lower[i] > '9') return false;
      number = number * 10 + (lower[i] - '0');
    }
    // Refuses a leading zero, so "F01" is not a second spelling of "F1".
    if (number < 1 || number > 24 || lower[1] == '0') return false;
    code = 0x70 + static_cast<uint32_t>(number - 1);
    return true;
  }
  for (const Named& named : kNames) {
    if (lower == AsciiLower(named.name)) {
      code = named.code;
      return true;
    }
  }
  return false;
}

std::string WindowsKeyName(uint32_t code) {
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return std::string(1, static_cast<char>(code));
  if (code >= 0x70 && code <= 0x87) return "F" + std::to_string(code - 0x70 + 1);
  // The order of the table matters here: 0x0D stands beside "Return", "Enter" and "Keypad Enter",
  // and the search stops at "Return".
  for (const Named& named : kNames) {
    if (named.code == code) return named.name;
  }
  return "";
}

}  // namespace velmora
