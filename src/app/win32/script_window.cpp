#include "app/win32/script_window.h"

#include <mmsystem.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/shell/exit_codes.h"
#include "app/shell/keys.h"
#include "app/shell/shell_keys.h"
#include "app/shell/tick_schedule.h"
#include "app/shell/timedemo.h"
#include "app/shell/viewer.h"
#include "app/shell/watch_run.h"
#include "app/win32/frame_show.h"
#include "app/win32/gdi_canvas.h"
#include "app/win32/settings_file.h"
#include "app/win32/sound_output.h"
#include "app/win32/stage_box.h"
#include "app/win32/text.h"
#include "app/win32/window_class.h"
#include "app/win32/window_mode.h"

namespace velmora {
namespace {

// A Windows path's folders end at either slash.
constexpr char kPathSeparators[] = "/\\";

// A script mode whose stage cannot be read shows play's box before the
// failure is said.
StageFailureShown StageBoxFor(const CommandLine& options) {
  return [&options](const StageFailure& failure) { ShowStageBox(failure, options.dataSearched, options.dataChosen); };
}

// A window that shows the frames of a script, opened once the script has
// been checked: the settings (scale, fullscreen) as play takes them, the
// back buffer the replay draws into (so its frames are the replay's), shown
// through FrameShow. The mute key goes to `onMute`, the keys the shell
// does not keep to `onKey`.
class ScriptWindow {
 public:
  ScriptWindow() = default;
  ScriptWindow(const ScriptWindow&) = delete;
  ScriptWindow& operator=(const ScriptWindow&) = delete;
  ~ScriptWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
  }

  std::function<void(uint32_t virtualKey, bool down, bool repeat)> onKey;
  std::function<void()> onMute;
  std::function<void()> onFocusLost;

  // 0 when the window is made, not yet shown, and the sheets are loaded;
  // otherwise the exit code, the reason said.
  int Open(HINSTANCE instance, const CommandLine& options, const std::string& title) {
    settings_ = WindowSettings(options);
    mode_ = WindowMode(settings_.scaleAuto ? AutoScale() : settings_.scale);
    std::string problem;
    if (!gdi_.Open(options.dataFolder, problem)) {
      std::fprintf(stderr, "velmora: %s\n", problem.c_str());
      return kExitNoCanvas;
    }
    if (!RegisterWindowClass(instance, Procedure)) return 1;
    FitScaleToScreen(mode_, settings_);
    const SIZE outer = OuterSizeAtScale(mode_.windowScale());
    title_ = title;
    window_ = CreateWindowExW(0, kWindowClassName, WideFromUtf8(title).c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                              CW_USEDEFAULT, outer.cx, outer.cy, nullptr, nullptr, instance, this);
    if (window_ == nullptr) {
      std::fprintf(stderr, "velmora: cannot make the window (error %lu)\n",
                   static_cast<unsigned long>(GetLastError()));
      return 1;
    }
    EnterFullscreenIfSet(window_, mode_, settings_);
    return 0;
  }

  void Show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
  }

  void SetTitle(const std::string& title) {
    if (title == title_) return;
    title_ = title;
    SetWindowTextW(window_, WideFromUtf8(title_).c_str());
  }

  // Takes every message that came: false once the window is closed.
  bool Pump() {
    MSG message{};
    while (!closed_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
      if (message.message == WM_QUIT) closed_ = true;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    return !closed_;
  }

  // Waits for a message, at most `milliseconds`.
  static void Wait(int milliseconds) {
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(milliseconds), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }

  // Shows what the back buffer holds now, unless the window is minimised.
  void Present() {
    if (IsIconic(window_)) return;
    HDC target = GetDC(window_);
    if (target == nullptr) return;
    ShowOn(target);
    ReleaseDC(window_, target);
  }

  Canvas& canvas() { return gdi_.canvas(); }
  const Settings& settings() const { return settings_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<ScriptWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    return self->Handle(window, message, wParam, lParam);
  }

  // No pause mark: a paused script shows its frame exactly.
  void ShowOn(HDC target) {
    RECT client{};
    GetClientRect(window_, &client);
    show_.Show(target, gdi_.backDC(), client, mode_.fullscreen(), mode_.windowScale(), false, nullptr);
  }

  void ToggleFullscreen() {
    if (!mode_.Toggle(window_)) SayFullscreenRefused();
    // The white of the window, or the black of the screen, all around.
    InvalidateRect(window_, nullptr, TRUE);
  }

  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto key = static_cast<uint32_t>(wParam);
    const bool repeat = (lParam & (LPARAM{1} << 30)) != 0;
    switch (message) {
      case WM_CLOSE:
        // The window goes with the run, not before it.
        closed_ = true;
        return 0;
      case WM_DESTROY:
        closed_ = true;
        return 0;
      case WM_PAINT: {
        // A repaint the system asks for shows the frame again as it is: it
        // is no paint of the script.
        PAINTSTRUCT paint{};
        HDC target = BeginPaint(window, &paint);
        if (target != nullptr) ShowOn(target);
        EndPaint(window, &paint);
        return 0;
      }
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN: {
        // The shell's keys, as in play: F11 and Alt+Enter switch fullscreen,
        // M mutes. Alt's other keys are the system's.
        const ShellKey shellKey = ShellKeyOf(key, GetKeyState(VK_MENU) < 0, GetKeyState(VK_CONTROL) < 0);
        if (shellKey == ShellKey::kFullscreen) {
          if (!repeat) ToggleFullscreen();
          return 0;
        }
        if (message == WM_SYSKEYDOWN) break;
        if (shellKey == ShellKey::kMute) {
          if (!repeat && onMute) onMute();
        } else if (onKey) {
          onKey(key, true, repeat);
        }
        return 0;
      }
      case WM_KEYUP:
        if (key != key::kF11 && onKey) onKey(key, false, false);
        return 0;
      case WM_SYSCHAR:
        if (wParam == L'\r') return 0;  // Alt+Enter, taken above: no beep for a missing menu key
        break;
      case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE && onFocusLost) onFocusLost();
        break;
      default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  Settings settings_;
  WindowMode mode_{1};
  OffscreenGdi gdi_;
  FrameShow show_;
  HWND window_ = nullptr;
  std::string title_;
  bool closed_ = false;
};

// Sleeps of a millisecond, not of the system's default 15.6 ms, while a
// script plays at game speed.
class FineTimer {
 public:
  FineTimer() : fine_(timeBeginPeriod(1) == TIMERR_NOERROR) {}
  FineTimer(const FineTimer&) = delete;
  FineTimer& operator=(const FineTimer&) = delete;
  ~FineTimer() {
    if (fine_) timeEndPeriod(1);
  }

 private:
  bool fine_;
};

}  // namespace

int RunWatch(HINSTANCE instance, int showCommand, const CommandLine& options) {
  // The whole script is checked and the game built before any window opens,
  // exactly as a replay starts.
  WatchRun run;
  if (!run.Start(options.replayPath, options.dataFolder, kPathSeparators, StageBoxFor(options))) {
    return run.exitCode();
  }
  ScriptWindow window;
  if (const int code = window.Open(instance, options, run.title()); code != 0) return code;
  // The recording's sounds at game speed, from its first paint.
  SoundOutput sound(options.dataFolder, window.settings().sound);
  Viewer& viewer = run.viewer();
  window.onMute = [&sound]() { sound.sound().ToggleMute(); };
  window.onKey = [&viewer](uint32_t virtualKey, bool down, bool repeat) {
    // The viewer's keys; none of them reaches the game.
    if (down) {
      viewer.KeyDown(virtualKey, repeat);
    } else {
      viewer.KeyUp(virtualKey);
    }
  };
  window.onFocusLost = [&viewer]() { viewer.FocusLost(); };
  if (!run.FirstPaint(window.canvas(), sound.sound())) return run.exitCode();
  window.Show(showCommand);

  const FineTimer fineTimer;
  TickSchedule schedule;
  schedule.Start(TickSchedule::Clock::now());
  for (;;) {
    // Wait for the slot or a message, then take what came, as play does.
    const int wait = schedule.WaitMilliseconds(TickSchedule::Clock::now());
    if (wait > 0) ScriptWindow::Wait(wait);
    if (!window.Pump() || viewer.quit()) break;
    // The frames between the slots' ticks are composed but only the last is shown.
    const bool composed = run.PlaySlots(schedule.TakeDue(TickSchedule::Clock::now()), sound.sound());
    // The stage gone ends the watch and the program at once, as it ends play.
    if (run.stageUnreadable()) return run.exitCode();
    if (composed) window.Present();
    if (run.Retitle()) window.SetTitle(run.title());
  }
  std::fflush(stdout);
  return run.exitCode();
}

int RunTimedemoWindow(HINSTANCE instance, int showCommand, const CommandLine& options) {
  ScriptWindow window;
  // Called once the script has been checked and the game built.
  auto open = [&](int& exitCode) -> Canvas* {
    const std::string name = FileNameOf(options.replayPath, kPathSeparators);
    exitCode = window.Open(instance, options, TimedemoTitle(name));
    if (exitCode != 0) return nullptr;
    window.Show(showCommand);
    return &window.canvas();
  };
  auto present = [&](Canvas&) {
    if (!window.Pump()) {
      SayTimedRunWindowClosed();
      return false;
    }
    window.Present();
    return true;
  };
  const int code = RunTimedemo(options.replayPath, options.dataFolder, open, present, StageBoxFor(options));
  std::fflush(stdout);
  return code;
}

}  // namespace velmora
