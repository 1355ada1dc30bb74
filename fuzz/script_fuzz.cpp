// Any text either parses into commands within the script language's bounds
// or is refused with a "FILE:LINE: reason" that is safe to print; and every
// field path, whatever its bytes, is looked up in the state without
// reading out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/shell/keys.h"
#include "app/shell/script.h"
#include "base/null_platform.h"
#include "game/game.h"
#include "game/state_line.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// The message must not carry raw control bytes to a terminal, nor grow with
// the input.
void CheckMessage(const std::string& error) {
  Require(error.rfind("f.txt:", 0) == 0);
  Require(error.size() <= 1024);
  for (char c : error) {
    const auto byte = static_cast<unsigned char>(c);
    Require(byte >= 0x20 && byte != 0x7F);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using velmora::ScriptCommand;
  static velmora::NullPlatform platform;
  static velmora::GAME game(platform, "");  // the state's shape; no stage read
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<int64_t> values;

  // The input as a field path, as an expect line would name it.
  if (velmora::LookupState(game, text, values)) Require(!values.empty());

  velmora::Script commands;
  std::string error;
  if (!velmora::ParseScript("f.txt", text, commands, error)) {
    CheckMessage(error);
    Require(commands.empty());
    return 0;
  }
  int64_t events = 0;
  uint32_t lastLine = 0;
  for (const ScriptCommand& command : commands) {
    Require(command.line > lastLine);
    lastLine = command.line;
    switch (command.kind) {
      case ScriptCommand::Kind::kTick:
      case ScriptCommand::Kind::kTimer:
      case ScriptCommand::Kind::kPaint:
        Require(commands.Count(command) >= 1 && commands.Count(command) <= velmora::kMaxEventCount);
        events += commands.Count(command);
        break;
      case ScriptCommand::Kind::kDown:
      case ScriptCommand::Kind::kUp: {
        uint32_t back = 256;
        Require(velmora::ParseKeyName(velmora::KeyName(command.key), back) && back == command.key);
        break;
      }
      case ScriptCommand::Kind::kFrame:
        Require(!commands.Text(command).empty());
        break;
      case ScriptCommand::Kind::kExpect: {
        std::vector<int64_t> given;
        commands.Values(command, given);
        Require(given.size() == 1 || given.size() == 4);
        if (velmora::LookupState(game, std::string(commands.Text(command)), values)) Require(!values.empty());
        break;
      }
      // Any second of the signed 64-bit range is a clock, before 1970 too.
      case ScriptCommand::Kind::kClock:
      case ScriptCommand::Kind::kState:
      case ScriptCommand::Kind::kRestart:
        break;
    }
  }
  Require(events <= velmora::kMaxEventCount);
  return 0;
}
