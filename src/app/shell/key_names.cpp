#include "app/shell/key_names.h"

namespace velmora {
namespace {

struct Named {
  const char* name;  // lower case
  uint32_t code;
};

// Windows' codes, from its virtual-key table.
constexpr Named kNames[] = {
    {"space", 0x20},       {"return", 0x0D},       {"enter", 0x0D},          {"escape", 0x1B},
    {"tab", 0x09},         {"backspace", 0x08},    {"insert", 0x2D},         {"delete", 0x2E},
    {"home", 0x24},        {"end", 0x23},          {"pageup", 0x21},         {"pagedown", 0x22},
    {"up", 0x26},          {"down", 0x28},         {"left", 0x25},           {"right", 0x27},
    {"left shift", 0xA0},  {"right shift", 0xA1},  {"left ctrl", 0xA2},      {"right ctrl", 0xA3},
    {"left alt", 0xA4},    {"right alt", 0xA5},    {"capslock", 0x14},       {"pause", 0x13},
    {"keypad 0", 0x60},    {"keypad 1", 0x61},     {"keypad 2", 0x62},       {"keypad 3", 0x63},
    {"keypad 4", 0x64},    {"keypad 5", 0x65},     {"keypad 6", 0x66},       {"keypad 7", 0x67},
    {"keypad 8", 0x68},    {"keypad 9", 0x69},     {"keypad *", 0x6A},       {"keypad +", 0x6B},
    {"keypad -", 0x6D},    {"keypad .", 0x6E},     {"keypad /", 0x6F},       {"keypad enter", 0x0D},
    {";", 0xBA},           {"=", 0xBB},            {",", 0xBC},              {"-", 0xBD},
    {".", 0xBE},           {"/", 0xBF},            {"`", 0xC0},              {"[", 0xDB},
    {"\\", 0xDC},          {"]", 0xDD},            {"'", 0xDE},
};

}  // namespace

bool WindowsKeyOfName(const std::string& name, uint32_t& code) {
  std::string lower = name;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (lower.size() == 1 && ((lower[0] >= 'a' && lower[0] <= 'z') || (lower[0] >= '0' && lower[0] <= '9'))) {
    code = static_cast<uint32_t>(lower[0] >= 'a' ? lower[0] - 'a' + 'A' : lower[0]);
    return true;
  }
  if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f') {
    int number = 0;
    for (size_t i = 1; i < lower.size(); ++i) {
      if (lower[i] < '0' || lower[i] > '9') return false;
      number = number * 10 + (lower[i] - '0');
    }
    if (number < 1 || number > 24 || lower[1] == '0') return false;
    code = 0x70 + static_cast<uint32_t>(number - 1);
    return true;
  }
  for (const Named& named : kNames) {
    if (lower == named.name) {
      code = named.code;
      return true;
    }
  }
  return false;
}

}  // namespace velmora
