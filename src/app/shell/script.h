#pragma once
// Replay scripts: one command a line, checked as a whole before anything runs.
//
// A checked script is kept small, since it may be as large as the reader
// allows: one 12-byte record a command, and the few texts that commands
// carry (a frame's path, an expect's field and numbers, a clock's seconds)
// side by side in one block. Comments and blank lines leave nothing behind.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct ScriptCommand {
  enum class Kind : uint8_t { kTick, kTimer, kPaint, kDown, kUp, kClock, kRestart, kState, kFrame, kExpect };
  uint32_t line = 0;  // 1-based line in the script file
  Kind kind = Kind::kTick;
  uint8_t key = 0;    // down, up
  // tick, timer, paint: the count; clock, frame, expect: where the command's
  // text starts in its script's block of texts (read through Script).
  uint32_t arg = 1;
};
static_assert(sizeof(ScriptCommand) == 12, "a command is one small record");

constexpr int64_t kMaxEventCount = 100000000;

class Script {
 public:
  using const_iterator = std::deque<ScriptCommand>::const_iterator;
  size_t size() const { return commands_.size(); }
  bool empty() const { return commands_.empty(); }
  const ScriptCommand& operator[](size_t index) const { return commands_[index]; }
  const_iterator begin() const { return commands_.begin(); }
  const_iterator end() const { return commands_.end(); }

  // tick, timer, paint: how many events; clock: the seconds.
  int64_t Count(const ScriptCommand& command) const;
  // frame: the path; expect: the field path.
  std::string_view Text(const ScriptCommand& command) const;
  // expect: the one number, or the four of a box, the field must hold.
  void Values(const ScriptCommand& command, std::vector<int64_t>& values) const;

  void Clear();

 private:
  friend class ScriptParser;
  // A deque grows a block at a time: no copy of the whole, no doubling.
  std::deque<ScriptCommand> commands_;
  std::string texts_;  // each text ends with a NUL, which no script line holds
};

// Checks a script line by line as it is read, keeping only what runs.
class ScriptParser {
 public:
  // Empties `script`, which then receives the commands.
  ScriptParser(const std::string& fileName, Script& script);
  // The next line, without its line break. False from the first invalid line
  // on, with error() as "FILE:LINE: reason" and the script emptied.
  bool Line(std::string_view line);
  const std::string& error() const { return error_; }

 private:
  bool Fail(const std::string& reason);

  std::string fileName_;
  Script& script_;
  int64_t lineNumber_ = 0;
  int64_t totalEvents_ = 0;
  std::string error_;
};

// Parses a whole script held in memory. On the first invalid line returns
// false with `error` as "FILE:LINE: reason".
bool ParseScript(const std::string& fileName, std::string_view text, Script& script, std::string& error);

}  // namespace velmora
