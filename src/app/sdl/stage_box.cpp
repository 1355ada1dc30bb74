#include "app/sdl/stage_box.h"

#include <SDL.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "app/shell/stage_failure.h"
#include "app/sdl/window_open.h"

namespace velmora {

namespace {
std::vector<std::string>& Searched() {
  static std::vector<std::string> searched{""};
  return searched;
}
bool& Chosen() {
  static bool chosen = false;
  return chosen;
}
}  // namespace

void SetStageSearch(std::vector<std::string> searched, bool chosen) {
  Searched() = std::move(searched);
  Chosen() = chosen;
}

int ShowUnreadableStage(const StageFailure& failure) {
  const int exitCode = SayUnreadableStage(failure);
  // Only where there is a desktop to show it on; the terminal has the line
  // on standard error either way.
  if (Named("DISPLAY") || Named("WAYLAND_DISPLAY")) {
    std::error_code ignored;
    const std::string here = std::filesystem::current_path(ignored).string();
    const std::string text = StageFailureExplained(failure, Searched(), Chosen(), here);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Velmora cannot read its stage", text.c_str(), nullptr);
  }
  return exitCode;
}

}  // namespace velmora
