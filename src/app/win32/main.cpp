// The Win32 program: the game in a window, a script watched or timed in one,
// or a headless replay drawn with GDI.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/shell/exit_codes.h"
#include "app/shell/program.h"
#include "app/win32/gdi_canvas.h"
#include "app/win32/script_window.h"
#include "app/win32/text.h"
#include "app/win32/window.h"

namespace {

// A GUI program started from a Unix shell under Wine, or with redirected
// output on Windows, inherits working standard handles. Started from a
// Windows console without redirection it has none; then it borrows the
// parent's console so --help and the messages can be read.
void ConnectStandardStreams() {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  const bool missing = out == nullptr || out == INVALID_HANDLE_VALUE || err == nullptr ||
                       err == INVALID_HANDLE_VALUE;
  if (missing && AttachConsole(ATTACH_PARENT_PROCESS)) {
    if (out == nullptr || out == INVALID_HANDLE_VALUE) std::freopen("CONOUT$", "w", stdout);
    if (err == nullptr || err == INVALID_HANDLE_VALUE) std::freopen("CONOUT$", "w", stderr);
  }
  // Binary streams: the stage message and the state lines are the same
  // bytes as on Linux, with no carriage return put before each line break.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  ConnectStandardStreams();

  const std::vector<std::string> args = velmora::CommandLineUtf8();
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  if (argv.empty()) argv.push_back("velmora");
  argv.push_back(nullptr);

  std::unique_ptr<velmora::OffscreenGdi> gdi;
  velmora::ProgramShell shell;
  // The zip keeps the data beside velmora.exe: a program started from any
  // other folder (a shortcut, a prompt, Run) finds it there.
  shell.program = velmora::kWindowsProgram;
  shell.programFolder = velmora::ProgramFolderUtf8();
  shell.openReplayCanvas = [&gdi](const std::string& dataFolder, int& exitCode) -> velmora::Canvas* {
    gdi = std::make_unique<velmora::OffscreenGdi>();
    std::string problem;
    if (!gdi->Open(dataFolder, problem)) {
      std::fprintf(stderr, "velmora: %s\n", problem.c_str());
      std::fflush(stdout);
      exitCode = velmora::kExitNoCanvas;
      return nullptr;
    }
    return &gdi->canvas();
  };
  shell.runWindow = [instance, showCommand](const velmora::CommandLine& options) {
    return velmora::RunWindow(instance, showCommand, options);
  };
  shell.runWatch = [instance, showCommand](const velmora::CommandLine& options) {
    return velmora::RunWatch(instance, showCommand, options);
  };
  shell.runTimedemoWindow = [instance, showCommand](const velmora::CommandLine& options) {
    return velmora::RunTimedemoWindow(instance, showCommand, options);
  };
  // Nothing thrown leaves the program unexplained.
  try {
    return velmora::RunProgram(static_cast<int>(argv.size() - 1), argv.data(), shell);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "velmora: out of memory\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora: internal error: %s\n", e.what());
  }
  return 1;
}
