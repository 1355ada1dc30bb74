#pragma once
// Input shown back in messages: recordings and scripts are made to be
// shared, so a message must never pass their bytes raw to a terminal, and a
// runaway word must not become a runaway line.
#include <cstddef>
#include <string>

namespace velmora {

constexpr size_t kShownBytes = 64;
// A file name is shown at more length than a word: its end tells the most.
constexpr size_t kShownPathBytes = 256;

// `bytes` as text that is safe to print: printable ASCII and well-formed
// UTF-8 characters as they are; a backslash as \\, tab, line feed and
// carriage return as \t \n \r; every other control character (C0, DEL, C1)
// and every byte that is not part of well-formed UTF-8 as \xNN. Input
// beyond the first `limit` bytes is cut off (at a character boundary)
// and replaced by an ellipsis.
std::string Printable(const std::string& bytes, size_t limit = kShownBytes);

}  // namespace velmora
