#include "app/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/data_folder.h"
#include "app/sdl/controls.h"
#include "app/sdl/frame_copy.h"
#include "app/sdl/frame_place.h"
#include "app/sdl/hero_icon.h"
#include "app/sdl/lost_display.h"
#include "app/sdl/pause_mark.h"
#include "app/sdl/settings.h"
#include "app/sdl/stop_signals.h"
#include "app/sdl/tick_schedule.h"
#include "app/sdl/window_mode.h"
#include "app/session.h"
#include "app/stage_failure.h"
#include "game/game.h"
#include "render/software_canvas.h"

namespace velmora {

// The key map works on plain numbers; these are the SDL values it assumes.
static_assert(SDLK_a == 'a' && SDLK_z == 'z' && SDLK_0 == '0' && SDLK_SPACE == ' ');
static_assert(SDLK_RETURN == '\r' && SDLK_ESCAPE == 27 && SDLK_BACKSPACE == '\b' && SDLK_TAB == '\t');
static_assert(SDL_SCANCODE_A == 4 && SDL_SCANCODE_1 == 30 && SDL_SCANCODE_0 == 39);
static_assert(SDL_SCANCODE_F1 == 58 && SDL_SCANCODE_F12 == 69 && SDL_SCANCODE_F13 == 104);
static_assert(SDL_SCANCODE_RIGHT == 79 && SDL_SCANCODE_LEFT == 80 && SDL_SCANCODE_DOWN == 81 &&
              SDL_SCANCODE_UP == 82);
static_assert(SDL_SCANCODE_KP_1 == 89 && SDL_SCANCODE_KP_0 == 98 && SDL_SCANCODE_KP_ENTER == 88);
static_assert(SDL_SCANCODE_LCTRL == 224 && SDL_SCANCODE_RGUI == 231 && SDL_SCANCODE_AUDIONEXT == 258);
static_assert(SDLK_RIGHT == (SDL_SCANCODE_RIGHT | (1 << 30)) && SDLK_F1 == (SDL_SCANCODE_F1 | (1 << 30)));

namespace {

constexpr auto kTickPeriod = std::chrono::milliseconds(17);
// How often a paused window looks for input, in milliseconds.
constexpr int kPausedPoll = 25;

bool LayoutOf(const SDL_PixelFormat& format, PixelLayout& layout) {
  if (format.palette != nullptr || format.BytesPerPixel < 2 || format.BytesPerPixel > 4) return false;
  layout.bytesPerPixel = format.BytesPerPixel;
  layout.redShift = format.Rshift;
  layout.greenShift = format.Gshift;
  layout.blueShift = format.Bshift;
  layout.redLoss = format.Rloss;
  layout.greenLoss = format.Gloss;
  layout.blueLoss = format.Bloss;
  layout.opaqueBits = format.Amask;
  return true;
}

// Shows the back buffer through the window's own surface. SDL's accelerated
// path falls back to software OpenGL where there is no GPU and costs many
// times more per frame than this copy. Only the pixels that changed go to
// the window system, in a few rectangles of one update.
class Presenter {
 public:
  explicit Presenter(SDL_Window* window) : window_(window) { rects_.reserve(FramePresenter::kMaxRects); }


  // The window was resized or its surface is otherwise new: refill the
  // border around the frame on the next present.
  void Invalidate() { frames_.Invalidate(); }

  // Window pixels handed to the window system so far, and frame pixels
  // that changed.
  int64_t pixelsSent() const { return pixelsSent_; }
  int64_t pixelsChanged() const { return frames_.pixelsChanged(); }
  // Presents that sent the whole window: the first, and after the window
  // system lost what it showed.
  int64_t wholePresents() const { return wholePresents_; }

  // Shows the frame where `mode` puts it; with `paused`, the pause mark
  // over it, in the window's pixels only.
  bool Present(const Surface& frame, const RowSpans& written, const WindowMode& mode, bool paused,
               std::string& error) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
      error = SDL_GetError();
      return false;
    }
    PixelTarget target;
    if (!LayoutOf(*surface->format, target.layout)) {
      error = std::string("the window's pixel format ") + SDL_GetPixelFormatName(surface->format->format) +
              " is not supported";
      return false;
    }
    const FramePlace place = mode.Place(surface->w, surface->h, frame.width, frame.height);
    // The mark, shown or taken away, is drawn over the whole picture.
    if (surface != surface_ || surface->w != width_ || surface->h != height_ || paused || markShown_ ||
        place.scale != place_.scale || place.x != place_.x || place.y != place_.y) {
      frames_.Invalidate();
    }
    const bool whole = frames_.stale();
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
      error = SDL_GetError();
      return false;
    }
    target.pixels = static_cast<uint8_t*>(surface->pixels);
    target.width = surface->w;
    target.height = surface->h;
    target.pitch = surface->pitch;
    if (whole) FillAroundFrame(frame, place, target);
    PixelTarget inner = InsideFrame(target, place);
    const std::vector<WindowRect>& changed = frames_.Show(frame, written, place.scale, inner);
    if (paused) {
      const int32_t unit = 3 * place.scale;
      DrawPauseMark(target, place.x + frame.width * place.scale / 2, place.y + frame.height * place.scale / 2, unit);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);

    int result = 0;
    if (whole) {
      result = SDL_UpdateWindowSurface(window_);
      pixelsSent_ += int64_t{surface->w} * surface->h;
      ++wholePresents_;
    } else if (!changed.empty()) {
      rects_.clear();
      for (const WindowRect& r : changed) {
        rects_.push_back(SDL_Rect{place.x + r.x, place.y + r.y, r.w, r.h});
        pixelsSent_ += int64_t{r.w} * r.h;
      }
      result = SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
    }
    if (result != 0) {
      error = SDL_GetError();
      return false;
    }
    surface_ = surface;
    width_ = surface->w;
    height_ = surface->h;
    place_ = place;
    markShown_ = paused;
    return true;
  }

 private:
  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  FramePresenter frames_;
  std::vector<SDL_Rect> rects_;
  int64_t pixelsSent_ = 0;
  int64_t wholePresents_ = 0;
  FramePlace place_;
  bool markShown_ = false;
};

int CannotOpenWindow(const char* what) {
  const char* display = std::getenv("DISPLAY");
  std::fprintf(stderr, "velmora: cannot open a window: %s%s%s: %s\n", what,
               display != nullptr ? " at DISPLAY=" : "", display != nullptr ? display : "", SDL_GetError());
  return 1;
}

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0';
}

bool Visible(SDL_Window* window) {
  return (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

// The game's side of the window's input: key events go through the session
// (recorded, then heard by the game); pausing and fullscreen are the shell's.
class ShellInput : public ControlSink {
 public:
  ShellInput(Session& session, WindowMode& mode, TickSchedule& schedule)
      : session_(session), mode_(mode), schedule_(schedule) {}

  void KeyDown(uint32_t virtualKey) override { session_.KeyDown(virtualKey); }
  void KeyUp(uint32_t virtualKey) override { session_.KeyUp(virtualKey); }
  void PauseChanged(bool paused) override {
    // Resuming starts the ticks afresh, with no burst for the time paused.
    if (!paused) schedule_.Start(TickSchedule::Clock::now());
    // A pause may last long: the recording is whole up to it.
    if (paused) session_.Flush();
    reshow = true;
  }
  void ToggleFullscreen() override {
    if (!mode_.Toggle()) std::fprintf(stderr, "velmora: cannot switch fullscreen: %s\n", SDL_GetError());
  }

  // The picture must be shown again (mark on or off) though the game drew nothing.
  bool reshow = false;

 private:
  Session& session_;
  WindowMode& mode_;
  TickSchedule& schedule_;
};

// The settings file, then the command line over it for this run.
Settings WindowSettings(const CommandLine& options) {
  Settings settings;
  const std::string path = SettingsPath();
  if (!path.empty()) {
    for (const std::string& problem : ReadSettings(path, settings)) {
      std::fprintf(stderr, "velmora: %s; skipped\n", problem.c_str());
    }
  }
  if (options.scaleGiven) {
    settings.scale = options.scale;
    settings.scaleAuto = options.scaleAuto;
  }
  if (options.fullscreen != CommandLine::Choice::kUnset) {
    settings.fullscreen = options.fullscreen == CommandLine::Choice::kOn;
  }
  if (options.autopause != CommandLine::Choice::kUnset) {
    settings.autopause = options.autopause == CommandLine::Choice::kOn;
  }
  return settings;
}

void SetIcon(SDL_Window* window, const Surface& heroSheet) {
  Icon icon = HeroIcon(heroSheet);
  if (icon.argb.empty()) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.argb.data(), icon.width, icon.height, 32,
                                                            icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;  // the window keeps the desktop's default icon
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

int RunWindow(const CommandLine& options, const std::function<void(SoftwareCanvas&)>& loadSheets) {
  // A recording that cannot be written is a mistake on the command line,
  // found before anything runs.
  Session session(Session::Clock::kWall);
  if (!options.recordPath.empty()) {
    std::string error;
    if (!session.Record(options.recordPath, error)) {
      std::fprintf(stderr, "velmora: cannot record the session: %s\n", error.c_str());
      return 2;
    }
  }

  // The game state comes first: a stage file that cannot be read ends the
  // program here, before a display is needed.
  if (session.Start(StagePath(options.dataFolder)) == Session::Result::kStageUnreadable) {
    ExitForUnreadableStage(session.stageFailure());
  }
  const Settings settings = WindowSettings(options);

  // Only a display that the environment names. Left to itself SDL would try
  // :0 when DISPLAY is unset, and when no display answers it would run on
  // with an offscreen "window" that nobody can see.
  std::string drivers;
  if (Named("DISPLAY")) drivers = "x11";
  if (Named("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  if (!Named("SDL_VIDEODRIVER")) {
    if (drivers.empty()) {
      std::fprintf(stderr, "velmora: cannot open a window: no display (DISPLAY is not set)\n");
      return 1;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  CatchStopSignals();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return CannotOpenWindow("no display");
  WatchDisplay(session);
  // Without controllers the keyboard still plays.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "velmora: game controllers are not available: %s\n", SDL_GetError());
  }
  const int32_t scale = settings.scaleAuto ? AutoScale(nullptr, kScreenWidth, kScreenHeight) : settings.scale;
  SDL_Window* window = SDL_CreateWindow("Velmora", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        kScreenWidth * scale, kScreenHeight * scale,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (window == nullptr) {
    const int code = CannotOpenWindow("no window");
    SDL_Quit();
    return code;
  }
  SDL_StopTextInput();
  WindowMode mode(window, scale);
  if (settings.fullscreen && !mode.SetFullscreen(true)) {
    std::fprintf(stderr, "velmora: cannot fill the screen, playing in a window: %s\n", SDL_GetError());
  }

  // As the window is made: the back buffer, then the timer, then the sheets.
  auto canvas = std::make_unique<SoftwareCanvas>();
  Presenter presenter(window);
  TickSchedule schedule(kTickPeriod);
  schedule.Start(TickSchedule::Clock::now());
  loadSheets(*canvas);
  SetIcon(window, canvas->sheet(Sheet::kHero));

  SDL_ShowWindow(window);
  if (settings.scaleAuto && !mode.fullscreen()) {
    // Now that the window manager has framed it, its decorations must fit too.
    const int32_t fits = AutoScale(window, kScreenWidth, kScreenHeight);
    if (fits < mode.windowScale()) {
      mode.SetWindowScale(fits);
      SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }
  Controls controls(settings.keys, settings.autopause);
  ShellInput input(session, mode, schedule);
  std::string error;
  auto present = [&]() {
    if (!presenter.Present(canvas->backBuffer(), canvas->written(), mode, controls.paused(), error)) {
      std::fprintf(stderr, "velmora: cannot show the frame: %s\n", error.c_str());
      return false;
    }
    canvas->ForgetWritten();
    return true;
  };
  // Shows what the session just composed; a stage file gone by the first
  // play frame ends the program before anything of that frame is shown.
  auto show = [&](Session::Result result) {
    if (result == Session::Result::kStageUnreadable) ExitForUnreadableStage(session.stageFailure());
    if (result != Session::Result::kPainted) return true;
    return present();
  };
  if (!show(session.Paint(*canvas))) {
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }

  bool open = true;
  bool exposed = false;
  bool failed = false;
  // Measurements: with VELMORA_STATS set, a line every second of ticks on
  // standard error with the ticks, the window pixels sent and the CPU time
  // used so far.
  const bool stats = Named("VELMORA_STATS");
  const auto started = std::chrono::steady_clock::now();
  int64_t ticks = 0;
  auto printStats = [&]() {
    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    std::fprintf(stderr, "velmora stats: ticks %lld pixels %lld cpu_ms %.1f wall_ms %lld changed %lld whole %lld\n",
                 static_cast<long long>(ticks), static_cast<long long>(presenter.pixelsSent()),
                 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC, static_cast<long long>(wall.count()),
                 static_cast<long long>(presenter.pixelsChanged()), static_cast<long long>(presenter.wholePresents()));
  };
  int32_t heroHp = session.game().player.hp;
  while (open && !failed && StopSignal() == 0) {
    SDL_Event event;
    // While paused nothing is due: look for input now and then, and show
    // nothing unless something changed.
    const int wait = controls.paused() ? kPausedPoll : schedule.WaitMilliseconds(TickSchedule::Clock::now());
    // Sleep to the next tick, then take what came meanwhile. Not
    // SDL_WaitEventTimeout: on X11 it wakes itself with an event sent to the
    // window over a second connection, which can reach the server after the
    // window is closed and end the process on the X error. The game reads
    // input only at ticks, so nothing waits longer for it.
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait));
    int got = SDL_PollEvent(&event);
    // All waiting input and window events first, then a repaint the window
    // system asked for, then the tick: the game expects a pending repaint
    // to be shown before the next tick runs.
    for (; got != 0; got = SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT:
          open = false;
          break;
        case SDL_WINDOWEVENT:
          switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
              open = false;
              break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:  // a new surface, its border not yet painted
            case SDL_WINDOWEVENT_EXPOSED:       // the window system lost what it showed
              presenter.Invalidate();
              exposed = true;
              break;
            default:
              break;
          }
          controls.Handle(event, input);
          break;
        default:
          controls.Handle(event, input);
          break;
      }
    }
    if (!open) break;

    if (exposed && Visible(window)) {
      exposed = false;
      input.reshow = false;
      // While paused the frame stays as it was: shown again, not composed.
      if (!(controls.paused() ? present() : show(session.Paint(*canvas)))) failed = true;
    }
    if (input.reshow && Visible(window)) {
      input.reshow = false;
      if (!present()) failed = true;
    }

    const auto now = TickSchedule::Clock::now();
    if (!failed && !controls.paused() && schedule.Due(now)) {
      schedule.Advance(now);
      ++ticks;
      if (stats && ticks % 59 == 0) printStats();
      // A hidden or minimised window gets no paint; ticks go on. Each event
      // is written once it is shown, so the file never runs ahead of the
      // screen.
      if (!show(session.Tick(*canvas, Visible(window)))) failed = true;
      const int32_t hp = session.game().player.hp;
      if (hp < heroHp) controls.pads().Rumble();
      heroHp = hp;
    }
  }

  // The desktop destroys the window, then the resources go in a fixed
  // order: the timer, the drawing contexts (the software canvas has none of
  // its own to free), the three sheets in load order, the back buffer.
  SDL_DestroyWindow(window);
  ForgetDisplay();
  session.Finish();
  if (stats) printStats();
  schedule.Stop();
  canvas->SetSheet(Sheet::kScreen, Surface{});
  canvas->SetSheet(Sheet::kHero, Surface{});
  canvas->SetSheet(Sheet::kEnemy, Surface{});
  canvas.reset();
  SDL_Quit();
  return failed ? 1 : 0;
}

}  // namespace velmora
