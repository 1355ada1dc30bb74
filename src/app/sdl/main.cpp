// The Linux program: a window over SDL2, or a headless replay or timed run.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "app/shell/program.h"
#include "app/sdl/huge_pages.h"
#include "app/sdl/program_folder.h"
#include "app/sdl/script_window.h"
#include "app/sdl/window.h"
#include "app/sdl/window_libraries.h"
#include "app/shell/sheet_loading.h"
#include "render/software_canvas.h"

namespace {

// A standard stream that was closed leaves its number free for the next
// file opened, and the state lines would land in a recording or a frame.
// Each closed one gets /dev/null instead, standard output read-only so that
// writing to it fails as it should.
void HoldStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = open("/dev/null", fd == 2 ? O_WRONLY : O_RDONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

int Run(int argc, char** argv) {
  std::unique_ptr<velmora::SoftwareCanvas> replayCanvas;
  velmora::ProgramShell shell;
  velmora::ReplayOnSoftwareCanvas(shell, replayCanvas);
  // Each window of the program loads the sheets from the data folder once it exists.
  using WindowMode = int (*)(const velmora::CommandLine&, const std::function<void(velmora::SoftwareCanvas&)>&);
  // A replay never loads the window's libraries; a window loads them first.
  auto withSheets = [](WindowMode run) {
    return [run](const velmora::CommandLine& options) {
      std::string error;
      if (!velmora::LoadWindowLibraries(error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        return 1;
      }
      return run(options, [&options](velmora::SoftwareCanvas& canvas) {
        velmora::LoadSheetsSayingWhy(canvas, options.dataFolder);
      });
    };
  };
  shell.runWindow = withSheets(velmora::RunWindow);
  shell.runWatch = withSheets(velmora::RunWatch);
  shell.runTimedemoWindow = withSheets(velmora::RunTimedemoWindow);
  shell.programFolder = velmora::ProgramFolder(argc > 0 ? argv[0] : nullptr);
  return velmora::RunProgram(argc, argv, shell);
}

}  // namespace

int main(int argc, char** argv) {
  HoldStandardDescriptors();
  // A pipe whose reader went away is a failed write, said once in every
  // mode: the state lines of a replay into `| head` end with exit code 5,
  // a recording into a pipe stops while the game plays on.
  std::signal(SIGPIPE, SIG_IGN);
  velmora::UseHugePagesForLargePixelBlocks();
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "velmora: out of memory\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora: internal error: %s\n", e.what());
  }
  return 1;
}
