/*
 * Trims spaces and tabs, but not line breaks, from both ends of a text, and lowers A to Z alone,
 * whatever the locale.
 */
#include "app/shell/settings_words.h"

namespace velmora {

std::string TrimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace velmora
