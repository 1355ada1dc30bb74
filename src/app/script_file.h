#pragma once
// Reading a script file whole, within bounds: an endless or huge input
// (--replay /dev/zero) is refused with the line where it went too far,
// never read until memory runs out.
#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora {

// A recording grows by some tens of bytes a second of play: days of it fit.
constexpr size_t kMaxScriptBytes = size_t{16} << 20;
// Far beyond any command; a frame's path included.
constexpr size_t kMaxScriptLineBytes = size_t{64} << 10;

// Reads the file at `path` into `text`. False with `error` as "PATH: reason"
// when it cannot be read, or "PATH:LINE: reason" when a line or the whole
// file is larger than the bounds above. A `name` stands for PATH in the
// messages: where the script came from when the file is only a copy of it.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& error,
                    const std::string& name = std::string());

}  // namespace velmora
