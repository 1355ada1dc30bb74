#include "app/sdl/lost_display.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/shell/session.h"

namespace velmora {
namespace {

Session* watched = nullptr;

[[noreturn]] void EndForLostDisplay(const char* what) {
  if (watched != nullptr) watched->Flush();
  std::fprintf(stderr, "velmora: lost the display: %s\n", what);
  // Not exit(): nothing may touch the display on the way out.
  std::_Exit(1);  // ends the process: Xlib's handler of a lost connection may not return
}

// The connection is gone; Xlib calls no more of itself after this.
int OnConnectionLost(Display*) { EndForLostDisplay("the X server closed the connection"); }

// A request the server refused; left to Xlib it would end the program with
// a report of several lines. SDL puts its own handler in place around the
// calls whose errors it expects.
int OnRequestRefused(Display* display, XErrorEvent* error) {
  char text[160] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  char what[256];
  std::snprintf(what, sizeof what, "the X server refused a request (%s), as when the window is destroyed", text);
  EndForLostDisplay(what);
}

}  // namespace

void WatchDisplay(Session* session) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  watched = session;
  XSetIOErrorHandler(OnConnectionLost);
  XSetErrorHandler(OnRequestRefused);
}

void ForgetDisplay() { watched = nullptr; }

}  // namespace velmora
