#pragma once
// A window's title in UTF-8, whatever the locale the program runs in.
#include <SDL.h>

#include <string>

namespace velmora {

// SDL passes a title through the locale's character set, and in the C
// locale a character past ASCII (the dash of "Velmora — run.txt") keeps it
// from _NET_WM_NAME, the name desktops show: their title bar would show the
// raw bytes of WM_NAME read as Latin-1, or a name gone stale. The X11
// window gets its _NET_WM_NAME in UTF-8 from here too.
void SetWindowTitle(SDL_Window* window, const std::string& title);

}  // namespace velmora
