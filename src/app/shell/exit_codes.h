#pragma once
// The exit codes of every program, in one table: main returns them, and the
// tests hold the codes of the manual page's EXIT STATUS and of the table in
// docs/scripts.md to it (no more, no fewer).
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
// (a full disk, a closed stream), or the --audio track could not be
// written whole: what the run wrote is incomplete.
constexpr int kExitOutputFailed = 5;

struct ExitCodeEntry {
  int code;
  const char* summary;  // in a few words; the docs and the manual page say it in full
};

extern const ExitCodeEntry kExitCodes[];
extern const size_t kExitCodeCount;

}  // namespace velmora
