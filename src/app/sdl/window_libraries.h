#pragma once
#include <string>

namespace velmora {

// The window's libraries (SDL2 and Xlib, with the fifty libraries they pull
// in) are loaded only when a window opens: a replay or a timed run without a
// window starts in a fraction of the time that loading them takes. Every SDL
// and Xlib function the program calls is defined in window_libraries.cpp and
// passes the call on. Loads them now if they are not loaded yet; on failure
// says which library and why in `error`.
bool LoadWindowLibraries(std::string& error);

}  // namespace velmora
