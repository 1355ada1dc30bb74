/*
 * Sends a 32-bit canvas to an X11 window, turning each pixel into a value of the window's visual.
 * Open reads the visual and prepares the conversion: channel masks for TrueColor and DirectColor,
 * a table of nearest colours for the rest. Canvas then gives the surface to draw on and makes an
 * XImage of the same size; Send converts a rectangle from one into the other and puts it in the
 * window. Open must have succeeded before either is called, since both use its state unchecked.
 */
#include "app/sdl/x11_blit.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace velmora {
namespace {

constexpr int kCubeSteps = 6;   // 216 colours asked of a colormap
constexpr int kTableSteps = 32;  // the lookup from a colour to its nearest cell

int Shift(unsigned long mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// One channel of 8 bits into the bits of `mask`.
unsigned long Channel(uint32_t value, unsigned long mask) {
  // For the mask 0xF800 the shift is 11 and width, the channel's largest value, is 31. A value of
  // 128 gives (128 * 31 + 127) / 255 = 16, then 16 << 11 = 0x8000. The 127 rounds to the nearest
  // step; a zero mask gives 0.
  const int shift = Shift(mask);
  const unsigned long width = mask >> shift;
  return ((value * width + 127) / 255) << shift;
}

}  // namespace

// The display, window and visual are borrowed; the gc, canvas and image are owned and freed here.
// XFreeGC needs the display, so this must go before SDL closes it.
struct X11Blit::State {
  Display* display = nullptr;
  ::Window window = 0;
  GC gc = nullptr;
  Visual* visual = nullptr;
  int depth = 0;
  bool masked = false;  // TrueColor or DirectColor: pixels by masks
  std::vector<unsigned long> nearest;  // kTableSteps^3 cells, for a colormap
  SDL_Surface* canvas = nullptr;
  XImage* image = nullptr;

  ~State() {
    if (image != nullptr) XDestroyImage(image);
    if (canvas != nullptr) SDL_FreeSurface(canvas);
    if (gc != nullptr) XFreeGC(display, gc);
  }

  unsigned long PixelOf(uint32_t rgb) const {
    const uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    if (masked) {
      return Channel(r, visual->red_mask) | Channel(g, visual->green_mask) | Channel(b, visual->blue_mask);
    }
    // 0xFF8000 has steps 31, 16 and 0, so its cell is (31 * 32 + 16) * 32 + 0 = 32256.
    // FillColormap must lay the table out in this same order.
    auto step = [](uint32_t v) { return v * kTableSteps / 256; };
    return nearest[(step(r) * kTableSteps + step(g)) * kTableSteps + step(b)];
  }

  // A DirectColor window's colormap (SDL makes it with every cell ours):
  // straight ramps, so that the channel bits mean what the masks say.
  void StoreRamps(Colormap colormap) {
    const unsigned long masks[3] = {visual->red_mask, visual->green_mask, visual->blue_mask};
    unsigned long top[3];
    unsigned long longest = 0;
    for (int c = 0; c < 3; ++c) {
      top[c] = masks[c] >> Shift(masks[c]);
      longest = std::max(longest, top[c]);
    }
    // With 5, 6 and 5 bits the tops are 31, 63 and 31, so 64 cells are stored. The shorter
    // channels stay at their top from 31 on, which only stores the same value again.
    std::vector<XColor> cells(longest + 1);
    for (unsigned long i = 0; i <= longest; ++i) {
      unsigned long index[3];
      for (int c = 0; c < 3; ++c) index[c] = std::min(i, top[c]);
      XColor& cell = cells[i];
      cell.pixel = (index[0] << Shift(masks[0])) | (index[1] << Shift(masks[1])) | (index[2] << Shift(masks[2]));
      cell.red = static_cast<unsigned short>(index[0] * 65535 / std::max(top[0], 1ul));
      cell.green = static_cast<unsigned short>(index[1] * 65535 / std::max(top[1], 1ul));
      cell.blue = static_cast<unsigned short>(index[2] * 65535 / std::max(top[2], 1ul));
      cell.flags = DoRed | DoGreen | DoBlue;
    }
    XStoreColors(display, colormap, cells.data(), static_cast<int>(cells.size()));
  }

  // A colour cube asked of the colormap where it has free cells (a
  // colormap that SDL filled itself has none), then for every colour the
  // nearest cell the colormap holds.
  void FillColormap(Colormap colormap) {
    for (int i = 0; i < kCubeSteps * kCubeSteps * kCubeSteps; ++i) {
      XColor want;
      // Six levels a channel, 13107 apart: i = 100 splits into 2, 4 and 4, so red is 26214 and
      // green and blue are 52428.
      want.red = static_cast<unsigned short>((i / (kCubeSteps * kCubeSteps)) * 65535 / (kCubeSteps - 1));
      want.green = static_cast<unsigned short>((i / kCubeSteps % kCubeSteps) * 65535 / (kCubeSteps - 1));
      want.blue = static_cast<unsigned short>((i % kCubeSteps) * 65535 / (kCubeSteps - 1));
      want.flags = DoRed | DoGreen | DoBlue;
      if (XAllocColor(display, colormap, &want) == 0) break;
    }
    const int entries = visual->map_entries;
    std::vector<XColor> cells(static_cast<size_t>(entries));
    // XQueryColors reads the pixel and fills in its colour, so the numbers must be set before it.
    for (int i = 0; i < entries; ++i) cells[static_cast<size_t>(i)].pixel = static_cast<unsigned long>(i);
    XQueryColors(display, colormap, cells.data(), entries);
    nearest.assign(kTableSteps * kTableSteps * kTableSteps, 0);
    for (int i = 0; i < kTableSteps * kTableSteps * kTableSteps; ++i) {
      // The middle of the table's cell, in 8 bits a channel.
      const long r = (i / (kTableSteps * kTableSteps)) * 8 + 4;
      // The 8 is 256 / kTableSteps and the 4 is half of that, so they change together; the last
      // middle is 31 * 8 + 4 = 252.
      const long g = (i / kTableSteps % kTableSteps) * 8 + 4;
      const long b = (i % kTableSteps) * 8 + 4;
      long best = -1;
      for (const XColor& c : cells) {
        const long dr = (c.red >> 8) - r, dg = (c.green >> 8) - g, db = (c.blue >> 8) - b;
        const long d = dr * dr + dg * dg + db * db;
        if (best < 0 || d < best) {
          best = d;
          nearest[static_cast<size_t>(i)] = c.pixel;
        }
      }
    }
  }
};

X11Blit::X11Blit() = default;
X11Blit::~X11Blit() = default;

bool X11Blit::open() const { return state_ != nullptr; }

bool X11Blit::Open(SDL_Window* window, std::string& error) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo needs the version filled in by its caller.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    error = "the window is not an X11 one";
    return false;
  }
  auto state = std::make_unique<State>();
  state->display = info.info.x11.display;
  state->window = info.info.x11.window;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(state->display, state->window, &attributes) == 0) {
    error = "the window's attributes cannot be read";
    return false;
  }
  state->visual = attributes.visual;
  state->depth = attributes.depth;
  const int kind = attributes.visual->c_class;
  state->masked = kind == TrueColor || kind == DirectColor;
  if (kind == DirectColor) state->StoreRamps(attributes.colormap);
  if (!state->masked) state->FillColormap(attributes.colormap);
  state->gc = XCreateGC(state->display, state->window, 0, nullptr);
  // Taken over only now, so a failed Open leaves the earlier state, or none, in place.
  state_ = std::move(state);
  return true;
}

SDL_Surface* X11Blit::Canvas(int width, int height) {
  State& s = *state_;
  // The surface stays ours; a call with another size frees it, so a pointer from before must not
  // be kept.
  if (s.canvas != nullptr && s.canvas->w == width && s.canvas->h == height) return s.canvas;
  if (s.image != nullptr) XDestroyImage(s.image);  // frees its pixels too
  if (s.canvas != nullptr) SDL_FreeSurface(s.canvas);
  s.image = nullptr;
  s.canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
  if (s.canvas == nullptr) return nullptr;
  const int pad = s.depth > 16 ? 32 : s.depth > 8 ? 16 : 8;
  const int bytesPerPixel = s.depth > 16 ? 4 : s.depth > 8 ? 2 : 1;
  // XDestroyImage releases these with free, so they come from the C allocator. Until XCreateImage
  // succeeds they are still ours, hence the free below.
  char* pixels = static_cast<char*>(std::calloc(static_cast<size_t>(width) * height, bytesPerPixel));
  s.image = XCreateImage(s.display, s.visual, static_cast<unsigned>(s.depth), ZPixmap, 0, pixels,
                         static_cast<unsigned>(width), static_cast<unsigned>(height), pad, 0);
  if (s.image == nullptr) {
    std::free(pixels);
    SDL_FreeSurface(s.canvas);
    s.canvas = nullptr;
  }
  return s.canvas;
}

bool X11Blit::Send(const SDL_Rect& rect, std::string& error) {
  State& s = *state_;
  if (s.canvas == nullptr || s.image == nullptr) {
    error = "no canvas to send";
    return false;
  }
  // A rectangle with x = -10 and w = 50 is cut to columns 0 to 39 of a wider canvas; one wholly
  // outside sends nothing and still counts as success.
  const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  const int x1 = std::min(rect.x + rect.w, s.canvas->w), y1 = std::min(rect.y + rect.h, s.canvas->h);
  if (x1 <= x0 || y1 <= y0) return true;
  for (int y = y0; y < y1; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.canvas->pixels) +
                                                         static_cast<size_t>(y) * s.canvas->pitch);
    for (int x = x0; x < x1; ++x) XPutPixel(s.image, x, y, s.PixelOf(row[x]));
  }
  XPutImage(s.display, s.window, s.gc, s.image, x0, y0, x0, y0, static_cast<unsigned>(x1 - x0),
            static_cast<unsigned>(y1 - y0));
  // Xlib holds requests back in a buffer; this sends the picture now instead of with some later
  // call.
  XFlush(s.display);
  return true;
}

}  // namespace velmora
