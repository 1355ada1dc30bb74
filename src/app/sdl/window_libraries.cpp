/*
 * Stands in for SDL2 and Xlib by defining their functions under the same names and forwarding each
 * call to the real one, found with dlopen and dlsym. Each use of a VELMORA_ macro makes a static
 * Symbol, which joins a list during static initialisation, and an extern "C" function that calls
 * through the address kept in it. LoadWindowLibraries opens both libraries and then walks the list
 * to fill in the addresses. After that a call costs one null check and an indirect jump, while a
 * call whose address is still null goes through a lookup first.
 */
#include "app/sdl/window_libraries.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace velmora {
namespace {

// One shared library and the outcome of opening it. Before the first Open both `handle` and
// `error` are empty; afterwards exactly one of them is set. Nothing here closes a handle, so the
// addresses taken from it stay valid for the rest of the run.
struct Library {
  const char* name;
  void* handle = nullptr;
  std::string error;

  // Returns the handle, or null with the reason left in `error`. The first outcome is final: after
  // a failure the non-empty `error` keeps later calls from trying dlopen again, and they return
  // null with the same reason.
  void* Open() {
    if (handle == nullptr && error.empty()) {
      // RTLD_NOW resolves the library's own undefined functions here, so a broken dependency shows
      // up as a failed load and not in the middle of a later call. RTLD_LOCAL keeps its names from
      // being offered to libraries loaded afterwards.
      handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
      if (handle == nullptr) {
        // dlerror clears its message when read, so it is called once and the pointer kept. It may
        // also return null, from which no std::string may be built.
        const char* why = dlerror();
        error = std::string("cannot load ") + name + ": " + (why != nullptr ? why : "unknown reason");
      }
    }
    return handle;
  }
};

// These are the versioned names that the runtime packages install, so the loader finds them
// without any development package.
Library sdl{"libSDL2-2.0.so.0", nullptr, {}};
Library xlib{"libX11.so.6", nullptr, {}};

// A function passed on, found in its library by LoadWindowLibraries. Each
// one links itself into a list as the program starts (the head is set
// before any constructor runs), so the load finds a missing one before any
// window opens, not at its first call.
struct Symbol {
  // Only declared here, as the body needs `symbols`, whose own type is a pointer to this struct.
  Symbol(Library& in, const char* symbolName);
  Library& library;
  // Points at the string literal that the macro makes from the function's name, so it needs no
  // copy and outlives the Symbol.
  const char* name;
  // Null until Find succeeds, which is how Address tells whether a lookup is still due.
  void* address = nullptr;
  Symbol* next;
};
Symbol* symbols = nullptr;
// Pushes onto the front: `next` takes the old head before the body replaces it. The list therefore
// runs backwards through the definitions below, with XStoreColors looked up first.
Symbol::Symbol(Library& in, const char* symbolName) : library(in), name(symbolName), next(symbols) { symbols = this; }

// Opens the symbol's library if need be and stores the function's address. `error` is written only
// on failure. A repeated call looks the name up again, which gives the same address since the
// handle stays open.
bool Find(Symbol& symbol, std::string& error) {
  void* handle = symbol.library.Open();
  if (handle == nullptr) {
    error = symbol.library.error;
    return false;
  }
  // Null can be taken to mean a missing function, since no function has a null address.
  symbol.address = dlsym(handle, symbol.name);
  if (symbol.address != nullptr) return true;
  // Reads, for example, "libX11.so.6 has no XStoreColors".
  error = std::string(symbol.library.name) + " has no " + symbol.name;
  return false;
}

// A pass-on called before LoadWindowLibraries answered, or after it failed,
// is a fault of the program, and its caller can be given no sound result
// (the signature is the library's). The process ends here, saying why.
void* Address(Symbol& symbol) {
  std::string error;
  // Once the address is known the second operand is not evaluated, so no lookup is repeated. A
  // null address is looked up on the spot, opening the library if necessary, and the call goes
  // through if that succeeds; only a failed lookup reaches the abort.
  if (symbol.address == nullptr && !Find(symbol, error)) {
    std::fprintf(stderr, "velmora: %s (called before the window's libraries were loaded)\n", error.c_str());
    std::abort();  // ends the process: a pass-on has no error to return
  }
  return symbol.address;
}

}  // namespace

// Stops at the first failure and reports that one alone. It may be called again: libraries already
// open are reused, and one that failed to open gives its first error once more.
bool LoadWindowLibraries(std::string& error) {
  // Both are opened before any function is looked up, so a missing library is reported before any
  // missing function. With both missing, `error` names SDL2.
  for (Library* library : {&sdl, &xlib}) {
    if (library->Open() == nullptr) {
      error = library->error;
      return false;
    }
  }
  // Every pass-on in this file is in the list by the time main runs, so success here means that
  // none of them can fail its lookup later.
  for (Symbol* symbol = symbols; symbol != nullptr; symbol = symbol->next) {
    if (!Find(*symbol, error)) return false;
  }
  return true;
}

}  // namespace velmora

// Each function is declared by its library's header, so a definition here
// whose type differs from the library's does not compile.
#define VELMORA_PASS_ON(library, result, name, params, args)                              \
  static velmora::Symbol velmora_##name{library, #name};                                \
  extern "C" result name params {                                                       \
    return reinterpret_cast<result(*) params>(velmora::Address(velmora_##name)) args;    \
  }
// VELMORA_SDL(void, SDL_Delay, (Uint32 ms), (ms)) becomes a static Symbol velmora_SDL_Delay, named
// "SDL_Delay", and a function SDL_Delay that casts the address to void(*)(Uint32) and calls it
// with ms. `params` and `args` bring their own parentheses, which keep their commas inside one
// macro argument. The `return` also suits void functions, as C++ allows returning a void
// expression.
#define VELMORA_SDL(result, name, params, args) VELMORA_PASS_ON(velmora::sdl, result, name, params, args)

// To pass on another function, give its parameters with the header's types and repeat their names,
// in the same order, as the arguments. The compiler checks the types against the header but not
// that order: swapping w and h in SDL_GetWindowSize would still compile. A function without
// parameters takes (void) and (). A variadic one cannot be passed on this way, since its extra
// arguments have no names to repeat.
VELMORA_SDL(SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom,
            (void* pixels, int width, int height, int depth, int pitch, Uint32 format),
            (pixels, width, height, depth, pitch, format))
VELMORA_SDL(SDL_Surface*, SDL_CreateRGBSurfaceWithFormat, (Uint32 flags, int width, int height, int depth, Uint32 format),
            (flags, width, height, depth, format))
VELMORA_SDL(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
            (title, x, y, w, h, flags))
VELMORA_SDL(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID device), (device))
VELMORA_SDL(void, SDL_Delay, (Uint32 ms), (ms))
VELMORA_SDL(void, SDL_DestroyWindow, (SDL_Window * window), (window))
VELMORA_SDL(void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
VELMORA_SDL(void, SDL_GameControllerClose, (SDL_GameController * controller), (controller))
VELMORA_SDL(Uint8, SDL_GameControllerGetButton, (SDL_GameController * controller, SDL_GameControllerButton button),
            (controller, button))
VELMORA_SDL(SDL_Joystick*, SDL_GameControllerGetJoystick, (SDL_GameController * controller), (controller))
VELMORA_SDL(void, SDL_GameControllerUpdate, (void), ())
VELMORA_SDL(SDL_GameController*, SDL_GameControllerOpen, (int joystickIndex), (joystickIndex))
VELMORA_SDL(SDL_bool, SDL_IsGameController, (int joystickIndex), (joystickIndex))
VELMORA_SDL(const char*, SDL_JoystickNameForIndex, (int deviceIndex), (deviceIndex))
VELMORA_SDL(int, SDL_GameControllerRumble, (SDL_GameController * controller, Uint16 low, Uint16 high, Uint32 ms),
            (controller, low, high, ms))
VELMORA_SDL(const char*, SDL_GetCurrentVideoDriver, (void), ())
VELMORA_SDL(int, SDL_GetDesktopDisplayMode, (int displayIndex, SDL_DisplayMode* mode), (displayIndex, mode))
VELMORA_SDL(int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect))
VELMORA_SDL(const char*, SDL_GetError, (void), ())
VELMORA_SDL(SDL_Keycode, SDL_GetKeyFromName, (const char* name), (name))
VELMORA_SDL(const char*, SDL_GetKeyName, (SDL_Keycode key), (key))
VELMORA_SDL(const char*, SDL_GetPixelFormatName, (Uint32 format), (format))
VELMORA_SDL(int, SDL_GetWindowBordersSize, (SDL_Window * window, int* top, int* left, int* bottom, int* right),
            (window, top, left, bottom, right))
VELMORA_SDL(int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))
VELMORA_SDL(Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))
VELMORA_SDL(void, SDL_GetWindowPosition, (SDL_Window * window, int* x, int* y), (window, x, y))
VELMORA_SDL(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
VELMORA_SDL(SDL_bool, SDL_GetWindowWMInfo, (SDL_Window * window, SDL_SysWMinfo* info), (window, info))
VELMORA_SDL(SDL_Surface*, SDL_GetWindowSurface, (SDL_Window * window), (window))
VELMORA_SDL(int, SDL_Init, (Uint32 flags), (flags))
VELMORA_SDL(int, SDL_InitSubSystem, (Uint32 flags), (flags))
VELMORA_SDL(SDL_JoystickID, SDL_JoystickGetDeviceInstanceID, (int deviceIndex), (deviceIndex))
VELMORA_SDL(SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick * joystick), (joystick))
VELMORA_SDL(int, SDL_LockSurface, (SDL_Surface * surface), (surface))
VELMORA_SDL(SDL_AudioDeviceID, SDL_OpenAudioDevice,
            (const char* device, int isCapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
             int allowedChanges),
            (device, isCapture, desired, obtained, allowedChanges))
VELMORA_SDL(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID device, int pauseOn), (device, pauseOn))
VELMORA_SDL(void, SDL_MaximizeWindow, (SDL_Window * window), (window))
VELMORA_SDL(int, SDL_ShowSimpleMessageBox, (Uint32 flags, const char* title, const char* message, SDL_Window* window), (flags, title, message, window))
VELMORA_SDL(int, SDL_GetNumVideoDisplays, (void), ())
VELMORA_SDL(int, SDL_PollEvent, (SDL_Event * event), (event))
VELMORA_SDL(void, SDL_Quit, (void), ())
VELMORA_SDL(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
VELMORA_SDL(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
VELMORA_SDL(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
VELMORA_SDL(void, SDL_SetWindowIcon, (SDL_Window * window, SDL_Surface* icon), (window, icon))
VELMORA_SDL(void, SDL_SetWindowMinimumSize, (SDL_Window * window, int w, int h), (window, w, h))
VELMORA_SDL(void, SDL_SetWindowPosition, (SDL_Window * window, int x, int y), (window, x, y))
VELMORA_SDL(void, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))
VELMORA_SDL(void, SDL_SetWindowTitle, (SDL_Window * window, const char* title), (window, title))
VELMORA_SDL(int, SDL_ShowCursor, (int toggle), (toggle))
VELMORA_SDL(void, SDL_ShowWindow, (SDL_Window * window), (window))
VELMORA_SDL(void, SDL_StopTextInput, (void), ())
VELMORA_SDL(void, SDL_UnlockSurface, (SDL_Surface * surface), (surface))
VELMORA_SDL(int, SDL_UpdateWindowSurface, (SDL_Window * window), (window))
VELMORA_SDL(int, SDL_UpdateWindowSurfaceRects, (SDL_Window * window, const SDL_Rect* rects, int count),
            (window, rects, count))

#define VELMORA_XLIB(result, name, params, args) VELMORA_PASS_ON(velmora::xlib, result, name, params, args)

VELMORA_XLIB(int, XChangeProperty,
             (Display * display, Window window, Atom property, Atom type, int format, int mode,
              const unsigned char* data, int count),
             (display, window, property, type, format, mode, data, count))
VELMORA_XLIB(Status, XAllocColor, (Display * display, Colormap colormap, XColor* colour), (display, colormap, colour))
VELMORA_XLIB(GC, XCreateGC, (Display * display, Drawable drawable, unsigned long mask, XGCValues* values),
             (display, drawable, mask, values))
VELMORA_XLIB(XImage*, XCreateImage,
             (Display * display, Visual* visual, unsigned int depth, int format, int offset, char* data,
              unsigned int width, unsigned int height, int pad, int bytesPerLine),
             (display, visual, depth, format, offset, data, width, height, pad, bytesPerLine))
VELMORA_XLIB(int, XFlush, (Display * display), (display))
VELMORA_XLIB(int, XFreeGC, (Display * display, GC gc), (display, gc))
VELMORA_XLIB(int, XGetErrorText, (Display * display, int code, char* buffer, int length),
             (display, code, buffer, length))
VELMORA_XLIB(Status, XGetWindowAttributes, (Display * display, Window window, XWindowAttributes* attributes),
             (display, window, attributes))
VELMORA_XLIB(Atom, XInternAtom, (Display * display, const char* name, Bool onlyIfExists),
             (display, name, onlyIfExists))
VELMORA_XLIB(int, XPutImage,
             (Display * display, Drawable drawable, GC gc, XImage* image, int srcX, int srcY, int destX,
              int destY, unsigned int width, unsigned int height),
             (display, drawable, gc, image, srcX, srcY, destX, destY, width, height))
VELMORA_XLIB(int, XQueryColors, (Display * display, Colormap colormap, XColor* colours, int count),
             (display, colormap, colours, count))
VELMORA_XLIB(XErrorHandler, XSetErrorHandler, (XErrorHandler handler), (handler))
VELMORA_XLIB(XIOErrorHandler, XSetIOErrorHandler, (XIOErrorHandler handler), (handler))
VELMORA_XLIB(int, XStoreColors, (Display * display, Colormap colormap, XColor* colours, int count),
             (display, colormap, colours, count))
