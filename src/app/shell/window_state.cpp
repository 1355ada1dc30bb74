/*
 * Keeps the window's scale, place and mode as lines of text and brings them back at the next
 * start. The path is worked out from that of the settings file; reading goes through the parser
 * and then fills only those settings nobody has chosen yet. So the settings file and the command
 * line have to be applied before the state is taken.
 */
#include "app/shell/window_state.h"

#include <cstdio>
#include <cstdlib>

#include "app/shell/frame_place.h"
#include "app/shell/replace_file.h"

namespace velmora {
namespace {

// A whole number within [low, high], or false.
bool ReadNumber(const std::string& text, int32_t low, int32_t high, int32_t& out) {
  // Seven characters are enough for -100000, the longest value allowed, and keep strtol far from
  // overflow.
  if (text.empty() || text.size() > 7) return false;
  size_t at = text[0] == '-' ? 1 : 0;
  // A minus sign alone is no number.
  if (at == text.size()) return false;
  for (size_t i = at; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (value < low || value > high) return false;
  out = static_cast<int32_t>(value);
  return true;
}

}  // namespace

std::string WindowStateText(const WindowState& state) {
  std::string text = "# how the Velmora window was left; written by the game\n";
  text += "scale = " + std::to_string(state.scale) + "\n";
  // A window without a place writes none of the four lines, so reading the text back gives
  // `placed` false again.
  if (state.placed) {
    text += "x = " + std::to_string(state.x) + "\n";
    text += "y = " + std::to_string(state.y) + "\n";
    text += "width = " + std::to_string(state.width) + "\n";
    text += "height = " + std::to_string(state.height) + "\n";
  }
  text += std::string("maximised = ") + (state.maximised ? "yes" : "no") + "\n";
  text += std::string("fullscreen = ") + (state.fullscreen ? "yes" : "no") + "\n";
  return text;
}

WindowState ParseWindowState(const std::string& text) {
  WindowState state;
  int found = 0;  // of x, y, width, height
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    // The last line may lack its newline.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    from = end + 1;
    const size_t equals = line.find(" = ");
    if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
    const std::string name = line.substr(0, equals);
    std::string value = line.substr(equals + 3);
    // Without this a file with \r\n endings would give "yes\r", which is not "yes", and its
    // numbers would be refused.
    if (!value.empty() && value.back() == '\r') value.pop_back();
    int32_t number = 0;
    if (name == "scale" && ReadNumber(value, 1, kMaxScale, number)) {
      state.scale = number;
      // Only a scale in range makes the state known.
      state.known = true;
    } else if ((name == "x" || name == "y") && ReadNumber(value, -100000, 100000, number)) {
      (name == "x" ? state.x : state.y) = number;
      ++found;
    } else if ((name == "width" || name == "height") && ReadNumber(value, 1, 100000, number)) {
      (name == "width" ? state.width : state.height) = number;
      ++found;
    } else if (name == "maximised" || name == "fullscreen") {
      (name == "maximised" ? state.maximised : state.fullscreen) = value == "yes";
    }
  }
  // A place counts only whole: x, y and height without a usable width make 3, and the place is not
  // used.
  state.placed = found == 4;
  return state;
}

std::string WindowStatePath(const std::string& settingsPath) {
  // settings.ini has neither in its name, so the last one ends the folder.
  const size_t slash = settingsPath.find_last_of("/\\");
  if (settingsPath.empty() || slash == std::string::npos) return "";
  return settingsPath.substr(0, slash + 1) + "window-state.ini";
}

WindowState TakeWindowState(const std::string& path, Settings& settings) {
  WindowState state;
  std::string text;
  if (!path.empty() && ReadWholeFile(path, text)) state = ParseWindowState(text);
  // Without a usable scale nothing is taken over, not even a fullscreen line that was read.
  if (!state.known) return state;
  if (!settings.scaleGiven) {
    settings.scale = state.scale;
    // From here the scale counts as given, and scaleFromState tells it from one the player chose.
    settings.scaleGiven = true;
    settings.scaleFromState = true;
  }
  if (!settings.fullscreenGiven) settings.fullscreen = state.fullscreen;
  return state;
}

void KeepWindowState(const std::string& path, const WindowState& state) {
  std::string error;
  if (!ReplaceFile(path, WindowStateText(state), error)) {
    std::fprintf(stderr, "velmora: cannot keep the window's size and place: %s\n", error.c_str());
  }
}

}  // namespace velmora
