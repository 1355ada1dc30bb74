#include "app/shell/printable.h"

#include <cstdint>

namespace velmora {
namespace {

// The length of the well-formed UTF-8 character starting at `at`, or 0.
// Overlong forms, surrogates and code points past U+10FFFF are not
// well-formed.
size_t CharacterLength(const std::string& text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at);
  size_t length = 0;
  uint32_t lowest = 0;
  uint32_t point = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, lowest = 0x80, point = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, lowest = 0x800, point = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, lowest = 0x10000, point = lead & 0x07u;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    point = (point << 6) | (byte(at + i) & 0x3Fu);
  }
  if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
  // The C1 controls: some terminals act on them as on escape sequences.
  if (point >= 0x80 && point <= 0x9F) return 0;
  return length;
}

}  // namespace

std::string Printable(const std::string& bytes, size_t limit) {
  static const char kHex[] = "0123456789abcdef";
  std::string shown;
  size_t at = 0;
  while (at < bytes.size()) {
    const auto c = static_cast<uint8_t>(bytes[at]);
    size_t length = 1;
    if (c >= 0x80) {
      length = CharacterLength(bytes, at);
      if (length == 0) length = 1;  // a stray byte, shown as \xNN
    }
    if (at + length > limit) {
      shown += "\xE2\x80\xA6";  // …
      break;
    }
    if (c == '\\') {
      shown += "\\\\";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c >= 0x20 && c < 0x7F) {
      shown += static_cast<char>(c);
    } else if (c >= 0x80 && CharacterLength(bytes, at) != 0) {
      shown.append(bytes, at, length);
    } else {
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 15];
    }
    at += length;
  }
  return shown;
}

}  // namespace velmora
