#pragma once
// Replay scripts: one command a line, checked as a whole before anything runs.
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

struct ScriptCommand {
  enum class Kind { kTick, kTimer, kPaint, kDown, kUp, kClock, kState, kFrame, kExpect };
  Kind kind = Kind::kTick;
  int64_t line = 0;          // 1-based line in the script file
  int64_t count = 1;         // tick, timer, paint; the seconds of clock
  uint32_t key = 0;          // down, up
  std::string text;          // frame: the path; expect: the field path
  std::vector<int64_t> values;  // expect
  std::string source;        // the command as written, for messages
};

constexpr int64_t kMaxEventCount = 100000000;

// Parses a whole script. On the first invalid line returns false with
// `error` as "FILE:LINE: reason".
bool ParseScript(const std::string& fileName, const std::string& text,
                 std::vector<ScriptCommand>& commands, std::string& error);

// A key's virtual-key code from its script name; false for no such key.
bool ParseKeyName(const std::string& word, uint32_t& code);

// The script name of a virtual-key code: a name, a letter, a digit, or the
// code itself written with at least two digits.
std::string KeyName(uint32_t code);

}  // namespace velmora
