// The floor the window is measured against: a bare SDL2 program that, every
// 17 ms, changes one 64x64 rectangle of a 640x480 frame, magnifies it by
// whole pixels into the window's surface and sends it with one
// SDL_UpdateWindowSurfaceRects. What the game's window pays beyond this is
// what its own code costs (scripts/measure_window.sh runs both in turn).
//
//   velmora_window_floor [--scale N | --fullscreen] [--sound] [--squares N] [--seconds S]
//
// With --squares N it draws as a frame of play does instead: N squares of
// 32x32 pixels spread over the frame, each a pixel further on every tick,
// each redrawn over its old place (33x32 pixels, a background and the
// square) and sent as a rectangle of its own.
// With --sound it also opens an audio device as the game's window does (the
// same rate, format and buffer) and feeds it silence: the floor of a window
// that plays sound, whose device thread wakes once a buffer.
//
// With VELMORA_STATS set it prints the game's stats line every 59 ticks on
// standard error, so that the same script reads both. It ends when its
// window is closed, or after S seconds.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "app/shell/sound_format.h"

namespace {

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;
constexpr int kSide = 64;
constexpr Uint32 kTickMs = 17;

struct Options {
  int scale = 1;
  bool fullscreen = false;
  bool sound = false;
  int squares = 0;     // 0: the one 64x64 rectangle
  double seconds = 0;  // 0: until the window is closed
};

bool ReadOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--scale" && i + 1 < argc) {
      options.scale = std::atoi(argv[++i]);
      if (options.scale < 1 || options.scale > 8) return false;
    } else if (arg == "--sound") {
      options.sound = true;
    } else if (arg == "--squares" && i + 1 < argc) {
      options.squares = std::atoi(argv[++i]);
      if (options.squares < 1 || options.squares > 64) return false;
    } else if (arg == "--seconds" && i + 1 < argc) {
      options.seconds = std::atof(argv[++i]);
    } else {
      return false;
    }
  }
  return true;
}

// The rectangle of tick `tick`: it walks over the frame and its colour turns,
// so every tick writes pixels that differ from the ones before.
void ChangeRectangle(std::vector<Uint32>& frame, int64_t tick, int& x, int& y) {
  x = static_cast<int>((tick * 8) % (kFrameWidth - kSide));
  y = static_cast<int>((tick * 3) % (kFrameHeight - kSide));
  const Uint32 colour = static_cast<Uint32>(tick * 0x050301) & 0xFFFFFF;
  for (int row = 0; row < kSide; ++row) {
    Uint32* line = frame.data() + static_cast<size_t>(y + row) * kFrameWidth + x;
    for (int col = 0; col < kSide; ++col) line[col] = colour ^ static_cast<Uint32>((row ^ col) << 2);
  }
}

constexpr int kSquare = 32;

// Square k's place at tick `tick`: its own start on the frame, walking a
// pixel a tick to the right and back over 64 pixels.
void SquareAt(int k, int64_t tick, int& x, int& y) {
  const int walk = static_cast<int>(tick % 128);
  x = (k * 97) % (kFrameWidth - kSquare - 64) + (walk < 64 ? walk : 128 - walk);
  y = (k * 61) % (kFrameHeight - kSquare);
}

// Redraws square k's old and new place, [x0, x0 + 33) x [y, y + 32) of the
// frame: a background, then the square at its new place; returns that
// rectangle of the frame.
SDL_Rect RedrawSquare(std::vector<Uint32>& frame, int k, int64_t tick) {
  int was = 0, y = 0, now = 0;
  SquareAt(k, tick - 1, was, y);
  SquareAt(k, tick, now, y);
  const int x0 = std::min(was, now);
  for (int row = 0; row < kSquare; ++row) {
    Uint32* line = frame.data() + static_cast<size_t>(y + row) * kFrameWidth;
    for (int col = x0; col < x0 + kSquare + 1; ++col) line[col] = 0x204060u ^ static_cast<Uint32>(((col ^ row) & 8) << 2);
    for (int col = 0; col < kSquare; ++col) {
      if (((row - 16) * (row - 16) + (col - 16) * (col - 16)) < 200) line[now + col] = 0xC0A000u + static_cast<Uint32>(k);
    }
  }
  return SDL_Rect{x0, y, kSquare + 1, kSquare};
}

// Frame pixels [x, x + w) x [y, y + h), magnified by `scale`, into the
// surface at (left, top).
void MagnifyRect(const std::vector<Uint32>& frame, int x, int y, int w, int h, int scale, SDL_Surface* surface,
                 int left, int top) {
  for (int row = 0; row < h; ++row) {
    const Uint32* source = frame.data() + static_cast<size_t>(y + row) * kFrameWidth + x;
    auto* first = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(surface->pixels) +
                                            static_cast<size_t>(top + (y + row) * scale) * surface->pitch) +
                  left + x * scale;
    for (int col = 0; col < w; ++col) {
      for (int k = 0; k < scale; ++k) first[col * scale + k] = source[col];
    }
    for (int k = 1; k < scale; ++k) {
      std::memcpy(reinterpret_cast<uint8_t*>(first) + static_cast<size_t>(k) * surface->pitch, first,
                  static_cast<size_t>(w * scale) * 4);
    }
  }
}

void Silence(void*, Uint8* stream, int bytes) { std::memset(stream, 0, static_cast<size_t>(bytes)); }

// The device of the game's window, fed silence; 0 with SDL's reason said.
SDL_AudioDeviceID OpenSound() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "velmora_window_floor: no sound: %s\n", SDL_GetError());
    return 0;
  }
  SDL_AudioSpec want{};
  want.freq = velmora::kSoundRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = static_cast<Uint16>(velmora::kDeviceSamples);
  want.callback = &Silence;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    std::fprintf(stderr, "velmora_window_floor: no sound: %s\n", SDL_GetError());
    return 0;
  }
  SDL_PauseAudioDevice(device, 0);
  return device;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ReadOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: velmora_window_floor [--scale N | --fullscreen] [--sound] [--squares N] [--seconds S]\n");
    return 2;
  }
  // The window surface in the X server's memory, as the game has it, not a
  // texture drawn by a software OpenGL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "velmora_window_floor: %s\n", SDL_GetError());
    return 1;
  }
  const Uint32 flags = options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  SDL_Window* window =
      SDL_CreateWindow("Velmora floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                       kFrameWidth * options.scale, kFrameHeight * options.scale, flags);
  std::vector<Uint32> frame(static_cast<size_t>(kFrameWidth) * kFrameHeight, 0xFFFFFF);
  SDL_Surface* surface = nullptr;
  int scale = options.scale, left = 0, top = 0;
  // The window's surface, taken again whenever the window changes size (a
  // fullscreen window does once the window manager has made it so): the
  // largest whole scale that fits in fullscreen, centred, as the game does.
  auto takeSurface = [&]() {
    surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr || surface->format->BytesPerPixel != 4) return false;
    if (options.fullscreen) scale = std::max(1, std::min(surface->w / kFrameWidth, surface->h / kFrameHeight));
    left = std::max(0, (surface->w - kFrameWidth * scale) / 2);
    top = std::max(0, (surface->h - kFrameHeight * scale) / 2);
    SDL_FillRect(surface, nullptr, 0);
    SDL_UpdateWindowSurface(window);
    return true;
  };
  if (!takeSurface()) {
    std::fprintf(stderr, "velmora_window_floor: no 32-bit window surface: %s\n", SDL_GetError());
    return 1;
  }

  const SDL_AudioDeviceID sound = options.sound ? OpenSound() : 0;
  if (options.sound && sound == 0) return 1;

  const bool stats = std::getenv("VELMORA_STATS") != nullptr;
  const Uint64 started = SDL_GetTicks64();
  Uint64 due = started + kTickMs;
  int64_t ticks = 0, sent = 0, changed = 0;
  for (;;) {
    const Uint64 now = SDL_GetTicks64();
    SDL_Event event;
    const bool got = now < due ? SDL_WaitEventTimeout(&event, static_cast<int>(due - now)) != 0
                               : SDL_PollEvent(&event) != 0;
    if (got) {
      if (event.type == SDL_QUIT) break;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !takeSurface()) {
        std::fprintf(stderr, "velmora_window_floor: the window surface is lost: %s\n", SDL_GetError());
        return 1;
      }
      continue;
    }
    if (SDL_GetTicks64() < due) continue;
    due += kTickMs;
    ++ticks;
    if (options.squares > 0) {
      SDL_Rect rects[64];
      for (int k = 0; k < options.squares; ++k) {
        const SDL_Rect drawn = RedrawSquare(frame, k, ticks);
        MagnifyRect(frame, drawn.x, drawn.y, drawn.w, drawn.h, scale, surface, left, top);
        rects[k] = SDL_Rect{left + drawn.x * scale, top + drawn.y * scale, drawn.w * scale, drawn.h * scale};
        sent += int64_t{rects[k].w} * rects[k].h;
        changed += int64_t{drawn.w} * drawn.h;
      }
      SDL_UpdateWindowSurfaceRects(window, rects, options.squares);
    } else {
      int x = 0, y = 0;
      ChangeRectangle(frame, ticks, x, y);
      MagnifyRect(frame, x, y, kSide, kSide, scale, surface, left, top);
      const SDL_Rect rect{left + x * scale, top + y * scale, kSide * scale, kSide * scale};
      SDL_UpdateWindowSurfaceRects(window, &rect, 1);
      sent += int64_t{rect.w} * rect.h;
      changed += int64_t{kSide} * kSide;
    }
    if (stats && ticks % 59 == 0) {
      std::fprintf(stderr,
                   "velmora stats: ticks %lld pixels %lld cpu_ms %.1f wall_ms %lld changed %lld whole 0\n",
                   static_cast<long long>(ticks), static_cast<long long>(sent),
                   1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC,
                   static_cast<long long>(SDL_GetTicks64() - started), static_cast<long long>(changed));
    }
    if (options.seconds > 0 && static_cast<double>(SDL_GetTicks64() - started) >= options.seconds * 1000) break;
  }
  if (sound != 0) SDL_CloseAudioDevice(sound);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
