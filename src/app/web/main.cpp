// The browser program's entry under node: the headless replay and the timed
// run, with the native program's output and exit codes. In a page, main
// does not run; the page drives the game through page.cpp.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/shell/program.h"
#include "app/shell/replay.h"
#include "app/shell/sheet_loading.h"
#include "render/software_canvas.h"

namespace {

// The modes that play a script in a window check it and the stage first,
// as the desktop does before it opens one; then this build, which has no
// window under node, says so.
std::function<int(const velmora::CommandLine&)> CheckedThenRefused(const char* what) {
  return [what](const velmora::CommandLine& options) {
    velmora::ScriptRunner runner;
    if (!velmora::LoadScriptAndStart(runner, options.replayPath, options.dataFolder)) return runner.exitCode();
    std::fprintf(stderr, "velmora: %s is not available in this build (%s)\n", what, velmora::kUsageHint);
    return 2;
  };
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<velmora::SoftwareCanvas> replayCanvas;
  velmora::ProgramShell shell;
  velmora::ReplayOnSoftwareCanvas(shell, replayCanvas);
  shell.program = velmora::kNodeProgram;
  shell.runWindow = [](const velmora::CommandLine&) {
    std::fprintf(stderr, "velmora: this build plays in a web page; under node it runs --replay FILE (%s)\n",
                 velmora::kUsageHint);
    return 2;
  };
  shell.runWatch = CheckedThenRefused("--watch");
  shell.runTimedemoWindow = CheckedThenRefused("--timedemo --window");
  return velmora::RunProgram(argc, argv, shell);
}
