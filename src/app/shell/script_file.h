#pragma once
// Reading a script file line by line, within bounds: an endless or huge
// input (--replay /dev/zero) is refused with the line where it went too far,
// never read until memory runs out, and the file is never held whole.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace velmora {

// A recording grows by some tens of bytes a second of play: days of it fit.
constexpr size_t kMaxScriptBytes = size_t{16} << 20;
// Far beyond any command; a frame's path included.
constexpr size_t kMaxScriptLineBytes = size_t{64} << 10;

// Reads the file at `path`, handing each line (without its line break) to
// `take` as it comes, until `take` returns false; reading goes on to the end
// even then, so that the bounds below are always checked. False with `error`
// as "PATH: reason" when it cannot be read, or "PATH:LINE: reason" when a
// line or the whole file is larger than the bounds above; no line past the
// bound is handed on. A `name` stands for PATH in the messages: where the
// script came from when the file is only a copy of it.
bool ReadScriptLines(const std::string& path, const std::function<bool(std::string_view)>& take,
                     std::string& error, const std::string& name = std::string());

}  // namespace velmora
