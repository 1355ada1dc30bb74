#pragma once
// The exit codes of every program, in one table: main returns them, and the
// tests hold the manual page's EXIT STATUS and the table of docs/scripts.md
// to it.
#include <cstddef>

namespace velmora {

constexpr int kExitDone = 0;
// The stage file cannot be opened, no display can be had, or the display
// was lost during play.
constexpr int kExitNoStageOrDisplay = 1;
// A command-line error, a recording that cannot be written, a script error
// or a frame that cannot be written.
constexpr int kExitUsage = 2;
constexpr int kExitScriptError = kExitUsage;
constexpr int kExitExpectFailed = 3;
// The Windows program could not make the off-screen back buffer of a replay.
constexpr int kExitNoCanvas = 4;
// Standard output did not take the state lines, the usage or the version
// (a full disk, a closed stream): what the run printed is incomplete.
constexpr int kExitOutputFailed = 5;

struct ExitCodeEntry {
  int code;
  const char* docs;  // its cell in the table of docs/scripts.md, in Markdown
};

extern const ExitCodeEntry kExitCodes[];
extern const size_t kExitCodeCount;

}  // namespace velmora
