#pragma once
// How the settings file's words are read, the same when it is read and when
// the menu writes a setting back: blanks are spaces and tabs, and names
// match in any ASCII case.
#include <string>

namespace velmora {

// `text` without the spaces and tabs at either end.
std::string TrimBlanks(const std::string& text);
// `text` with A to Z as a to z; every other byte as it is.
std::string AsciiLower(std::string text);

}  // namespace velmora
