#pragma once
// What the window was like when the game last ended: its scale, its size
// and place, maximised or filling the screen. Kept in a small file of its
// own beside the player's settings (never in settings.ini, which is the
// player's), read at start where neither the command line nor the
// settings say otherwise, written when the window closes.
#include <cstdint>
#include <string>

#include "app/shell/settings.h"

namespace velmora {

struct WindowState {
  bool known = false;  // read from a file that held a scale
  int32_t scale = 1;
  bool placed = false;  // x, y, width and height were read
  int32_t x = 0, y = 0, width = 0, height = 0;
  bool maximised = false;
  bool fullscreen = false;
};

// The file's text, one "name = value" a line.
std::string WindowStateText(const WindowState& state);
// Reads the text; lines it does not know, or whose values are out of
// range, are left out (the file is the program's, so nothing is said).
WindowState ParseWindowState(const std::string& text);

// settings.ini's folder, window-state.ini; empty when there is none. The
// folder ends at the last slash, or backslash on Windows.
std::string WindowStatePath(const std::string& settingsPath);

// Reads the file at `path` (empty: none) and puts last time's scale and
// fullscreen into `settings` where neither the command line nor the file
// gave them; then settings.scaleFromState says the place is to be used too.
WindowState TakeWindowState(const std::string& path, Settings& settings);
// Writes the state down; a failure is said on standard error.
void KeepWindowState(const std::string& path, const WindowState& state);

}  // namespace velmora
