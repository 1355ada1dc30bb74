#include "app/sdl/script_window.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/shell/replay.h"
#include "app/shell/shell_keys.h"
#include "app/sdl/keymap.h"
#include "app/sdl/lost_display.h"
#include "app/sdl/presenter.h"
#include "app/sdl/settings.h"
#include "app/sdl/sound_output.h"
#include "app/sdl/stop_signals.h"
#include "app/shell/tick_schedule.h"
#include "app/sdl/window_mode.h"
#include "app/sdl/window_open.h"
#include "app/sdl/window_title.h"
#include "app/shell/timedemo.h"
#include "app/shell/viewer.h"
#include "app/shell/watch_run.h"
#include "render/software_canvas.h"

namespace velmora {
namespace {

// A path's folders end at a slash.
constexpr char kPathSeparators[] = "/";

// The shell's own key a press is, by the rule play keeps too.
ShellKey ShellKeyOfPress(const SDL_Keysym& key) {
  return ShellKeyOf(VirtualKeyOf(key.sym, key.scancode), (key.mod & KMOD_ALT) != 0, (key.mod & KMOD_CTRL) != 0);
}

// A window that shows the frames of a script, opened once the script has
// been checked, through the same stages as the play window: the settings
// (scale, fullscreen), the video, the window, the icon.
class ScriptWindow {
 public:
  ScriptWindow() = default;
  ScriptWindow(const ScriptWindow&) = delete;
  ScriptWindow& operator=(const ScriptWindow&) = delete;
  ~ScriptWindow() {
    presenter_.reset();
    mode_.reset();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (started_) SDL_Quit();
  }

  // 0 when the window is open, not yet shown; otherwise the exit code, the
  // reason said.
  int Open(const CommandLine& options, const std::string& title) {
    settings_ = WindowSettings(options);
    // SIGTERM, SIGINT and SIGHUP end the run as they end play, not as a
    // closed window.
    CatchStopSignals();
    if (const int code = OpenVideo(); code != 0) return code;
    started_ = true;
    WatchDisplay(nullptr);
    int32_t scale = 1;
    window_ = CreateFrameWindow(title, settings_, scale);
    if (window_ == nullptr) return 1;
    mode_ = std::make_unique<WindowMode>(window_, scale);
    EnterFullscreenIfSet(*mode_, settings_);
    presenter_ = std::make_unique<Presenter>(window_);
    title_ = title;
    return 0;
  }

  void Show(const SoftwareCanvas& canvas) {
    SetIcon(window_, canvas.sheet(Sheet::kHero));
    SDL_ShowWindow(window_);
    FitAutoScale(window_, *mode_, settings_);
  }

  void SetTitle(const std::string& title) {
    if (title == title_) return;
    title_ = title;
    SetWindowTitle(window_, title_);
  }

  // The window events both modes heed: false once the window is closed.
  // A repaint the window system asks for shows the frame again as it is:
  // it is no paint of the script.
  bool Take(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return false;
    if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          return false;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
          presenter_->Invalidate();
          stale_ = true;
          break;
        default:
          break;
      }
    }
    // F11 and Alt+Enter switch fullscreen, as in play.
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && ShellKeyOfPress(event.key.keysym) == ShellKey::kFullscreen) {
      if (!mode_->Toggle()) SayFullscreenRefused();
      stale_ = true;
    }
    return true;
  }

  // Shows what the canvas holds, unless the window cannot be seen. False,
  // said on standard error, when it cannot be shown. No pause mark: a
  // paused script shows its frame exactly.
  bool Present(SoftwareCanvas& canvas) {
    if (!Visible(window_)) return true;
    std::string error;
    if (!presenter_->Present(canvas.backBuffer(), canvas.written(), *mode_, false, nullptr, nullptr, error)) {
      std::fprintf(stderr, "velmora: cannot show the frame: %s\n", error.c_str());
      return false;
    }
    canvas.ForgetWritten();
    stale_ = false;
    return true;
  }
  bool stale() const { return stale_; }
  const Settings& settings() const { return settings_; }

 private:
  Settings settings_;
  bool started_ = false;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<WindowMode> mode_;
  std::unique_ptr<Presenter> presenter_;
  std::string title_;
  bool stale_ = true;
};

}  // namespace

int RunWatch(const CommandLine& options, const std::function<void(SoftwareCanvas&)>& loadSheets) {
  // The whole script is checked and the game built before any window opens,
  // exactly as a replay starts.
  WatchRun run;
  if (!run.Start(options.replayPath, options.dataFolder, kPathSeparators)) return run.exitCode();

  ScriptWindow window;
  if (const int code = window.Open(options, run.title()); code != 0) return code;
  auto canvas = std::make_unique<SoftwareCanvas>();
  TickSchedule schedule;
  schedule.Start(TickSchedule::Clock::now());
  loadSheets(*canvas);
  window.Show(*canvas);
  // The recording's sounds at game speed, from its first paint.
  SoundOutput sound(options.dataFolder, window.settings().sound);
  if (!run.FirstPaint(*canvas, sound.sound())) return run.exitCode();

  Viewer& viewer = run.viewer();
  bool open = true;
  bool failed = false;  // a frame could not be shown
  while (open && !viewer.quit() && !failed && StopSignal() == 0) {
    // Sleep to the slot, then take what came meanwhile, as the play loop does.
    const int wait = schedule.WaitMilliseconds(TickSchedule::Clock::now());
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait));
    SDL_Event event;
    while (open && SDL_PollEvent(&event) != 0) {
      open = window.Take(event);
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        viewer.FocusLost();
      } else if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        // The viewer's keys; none of them reaches the game.
        const uint32_t code = VirtualKeyOf(event.key.keysym.sym, event.key.keysym.scancode);
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && ShellKeyOfPress(event.key.keysym) == ShellKey::kMute) {
          sound.sound().ToggleMute();
        } else if (event.type == SDL_KEYDOWN) {
          viewer.KeyDown(code, event.key.repeat != 0);
        } else {
          viewer.KeyUp(code);
        }
      }
    }
    if (!open || viewer.quit()) break;

    // The frames between the slots' ticks are composed but only the last is shown.
    const bool composed = run.PlaySlots(schedule.TakeDue(TickSchedule::Clock::now()), sound.sound());
    // The stage gone ends the watch and the program at once, as it ends play.
    if (run.stageUnreadable()) return run.exitCode();
    if ((composed || window.stale()) && !window.Present(*canvas)) failed = true;
    if (run.Retitle()) window.SetTitle(run.title());
  }
  std::fflush(stdout);
  return failed ? 1 : run.exitCode();
}

int RunTimedemoWindow(const CommandLine& options, const std::function<void(SoftwareCanvas&)>& loadSheets) {
  ScriptWindow window;
  std::unique_ptr<SoftwareCanvas> canvas;
  // Called once the script has been checked and the game built.
  auto open = [&](int& exitCode) -> Canvas* {
    exitCode = window.Open(options, TimedemoTitle(FileNameOf(options.replayPath, kPathSeparators)));
    if (exitCode != 0) return nullptr;
    canvas = std::make_unique<SoftwareCanvas>();
    loadSheets(*canvas);
    window.Show(*canvas);
    return canvas.get();
  };
  bool signalled = false;
  auto present = [&](Canvas&) {
    if (StopSignal() != 0) {
      signalled = true;
      return false;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (!window.Take(event)) {
        SayTimedRunWindowClosed();
        return false;
      }
    }
    return window.Present(*canvas);
  };
  const int code = RunTimedemo(options.replayPath, options.dataFolder, open, present);
  std::fflush(stdout);
  return signalled ? 0 : code;
}

}  // namespace velmora
