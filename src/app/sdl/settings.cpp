#include "app/sdl/settings.h"

#include <SDL.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "app/sdl/keymap.h"
#include "app/shell/printable.h"
#include "base/open_file.h"

namespace velmora {

namespace {

// SDL's own key names and keycodes.
class SdlKeyNaming : public KeyNaming {
 public:
  bool Find(const std::string& name, int32_t& key) const override {
    const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
    if (code == SDLK_UNKNOWN) return false;
    key = code;
    return true;
  }
  // A key without a character (F11, Pause) is its scancode, marked.
  uint32_t VirtualKey(int32_t key) const override {
    const int32_t scancode = (key & SDLK_SCANCODE_MASK) != 0 ? key & ~SDLK_SCANCODE_MASK : 0;
    return VirtualKeyOf(key, scancode);
  }
  bool IsAlt(int32_t key) const override { return key == SDLK_LALT || key == SDLK_RALT; }
};

}  // namespace

std::string CannotBind(int32_t key, const std::string& shown) { return CannotBind(SdlKeyNaming(), key, shown); }

std::string SettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::string(config) + "/velmora/settings.ini";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config/velmora/settings.ini";
  return "";
}

std::vector<std::string> ReadSettings(const std::string& path, Settings& settings, size_t shownProblems) {
  std::vector<std::string> problems;
  const std::string name = Printable(path, kShownPathBytes);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno != ENOENT && errno != ENOTDIR) problems.push_back(name + ": cannot be read: " + std::strerror(errno));
    return problems;
  }
  if (!S_ISREG(info.st_mode)) {
    const std::string why = NotRegular(path);
    problems.push_back(name + ": " + (why.empty() ? "not a regular file" : why));
    return problems;
  }
  // A few lines are all a settings file needs: a huge one is a mistake,
  // and reading it would cost the start time and memory for nothing.
  if (static_cast<uint64_t>(info.st_size) > kMaxSettingsBytes) {
    problems.push_back(name + ": is " + std::to_string(static_cast<uint64_t>(info.st_size)) +
                       " bytes, over the " + std::to_string(kMaxSettingsBytes) +
                       " a settings file may be; none of it was read");
    return problems;
  }
  return ReadOpenedSettings(std::fopen(path.c_str(), "rb"), path, settings, SdlKeyNaming(), shownProblems);
}

}  // namespace velmora
