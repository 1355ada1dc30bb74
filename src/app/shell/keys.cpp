/*
 * Reads and writes the key names of scripts and recordings. ParseKeyName tries the named keys,
 * then a single letter or digit, then a decimal code; KeyName chooses in the same order. The two
 * must change together, or a recorded key would not read back as itself.
 */
#include "app/shell/keys.h"

#include <cctype>
#include <cstdio>

namespace velmora {
namespace {

struct NamedKey {
  const char* name;
  uint32_t code;
};
constexpr NamedKey kNamedKeys[] = {
    {"SPACE", key::kSpace},   {"LEFT", key::kLeft},     {"UP", key::kUp},       {"RIGHT", key::kRight},
    {"DOWN", key::kDown},     {"RETURN", key::kReturn}, {"ESCAPE", key::kEscape}, {"SHIFT", key::kShift},
    {"CONTROL", key::kControl},
};

// Decimal digits, leading zeros allowed, of a value within [0, 255].
bool ParseCode(std::string_view word, uint32_t& code) {
  // An empty word would pass as 0; the caller's length check keeps it out.
  uint32_t value = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint32_t>(c - '0');
    // Checked after each digit, so the value never passes 2559 and cannot overflow, however many
    // digits follow.
    if (value > 255) return false;
  }
  code = value;
  return true;
}

}  // namespace

bool ParseKeyName(std::string_view word, uint32_t& code) {
  for (const NamedKey& named : kNamedKeys) {
    const std::string_view name = named.name;
    // Equal lengths rule out a mere prefix and keep the index below inside both strings.
    if (word.size() != name.size()) continue;
    size_t i = 0;
    while (i < word.size() && std::toupper(static_cast<unsigned char>(word[i])) == name[i]) ++i;
    if (i == word.size()) {
      code = named.code;
      return true;
    }
  }
  if (word.size() == 1 && std::isalpha(static_cast<unsigned char>(word[0]))) {
    code = static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(word[0])));
    return true;
  }
  if (word.size() == 1 && word[0] >= '0' && word[0] <= '9') {
    code = static_cast<uint32_t>(word[0]);
    return true;
  }
  // One digit is the key, two or more are a code: "7" gives 55, the character '7', but "07" gives
  // 7.
  return word.size() >= 2 && ParseCode(word, code);
}

std::string KeyName(uint32_t code) {
  for (const NamedKey& named : kNamedKeys) {
    if (code == named.code) return named.name;
  }
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) {
    return std::string(1, static_cast<char>(code));
  }
  char text[16];
  // Padded to two digits so that code 5 becomes "05"; a plain "5" would read back as the digit
  // key, 53.
  std::snprintf(text, sizeof text, "%02u", code);
  return text;
}

}  // namespace velmora
