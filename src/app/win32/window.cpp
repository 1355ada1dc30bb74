#include "app/win32/window.h"

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/data_folder.h"
#include "app/shell/exit_codes.h"
#include "app/shell/play_again.h"
#include "app/shell/play_title.h"
#include "app/shell/session.h"
#include "app/shell/window_state.h"
#include "app/win32/controls.h"
#include "app/win32/frame_show.h"
#include "app/shell/tick_schedule.h"
#include "app/win32/gdi_canvas.h"
#include "app/win32/settings_file.h"
#include "app/win32/sound_output.h"
#include "app/win32/stage_box.h"
#include "app/win32/text.h"
#include "app/win32/window_class.h"
#include "app/win32/window_menu.h"
#include "app/win32/window_mode.h"
#include "app/win32/xinput_pads.h"
#include "game/game.h"

namespace velmora {
namespace {

constexpr UINT_PTR kTimerId = 100;
constexpr wchar_t kWindowTitle[] = L"Velmora";

struct Shell;

// The game's side of the window's input: key events go through the session
// (recorded, then heard by the game); pausing, fullscreen and the menu are
// the shell's, and reach the game as nothing at all.
class ShellInput : public ControlSink, public XInputPadKeys::Sink {
 public:
  explicit ShellInput(Shell& shell) : shell_(shell) {}
  void KeyDown(uint32_t virtualKey) override;
  void KeyUp(uint32_t virtualKey) override;
  void PauseChanged(bool paused) override;
  void ToggleFullscreen() override;
  void ToggleMute() override;
  void PlayAgain() override;
  bool GameEnded() const override;
  bool InPlay() const override;
  bool PadKey(uint32_t virtualKey, bool down) override;
  void PadPause() override;

  bool MenuOpen() const override;
  void OpenMenu() override;
  void MenuPress(MenuKey key) override;
  bool MenuWaitsForKey() const override;
  void MenuKeyForAction(int32_t key) override;
  void MenuPointer(int32_t x, int32_t y, bool click) override;

 private:
  void Command(MenuCommand command);

  Shell& shell_;
};

// Everything the window's handlers share. The game is built on the first
// message the window procedure receives, the drawing resources in OnCreate.
struct Shell {
  Shell(const CommandLine& options, const Settings& settings)
      : dataSearched(options.dataSearched),
        dataChosen(options.dataChosen),
        dataFolder(options.dataFolder),
        controls(settings.keys, settings.autopause),
        mode(settings.scaleAuto ? AutoScale() : settings.scale),
        input(*this),
        statePath(WindowStatePath(SettingsPath())) {}

  // A tick's paint arrives as a message of its own: the session keeps the
  // tick open until that paint or the next event says what it was.
  Session session{Session::Clock::kWall};
  bool started = false;
  bool stageUnreadable = false;  // nothing reaches the game any more: RunWindow says why
  const std::vector<std::string> dataSearched;  // named when the stage cannot be read
  const bool dataChosen;                        // and whether --data named them
  const std::string dataFolder;

  HWND window = nullptr;
  HINSTANCE instance = nullptr;
  HDC windowDC = nullptr;  // only while OnCreate runs, and the paint context while painting
  HBITMAP backBitmap = nullptr;
  HDC backDC = nullptr;
  HDC sheetDC = nullptr;
  std::array<HBITMAP, kSheetCount> sheets{};  // screen, hero, enemy
  PAINTSTRUCT paint{};
  std::unique_ptr<GdiCanvas> canvas;

  Controls controls;
  WindowMode mode;
  FrameShow show;
  XInputPads pads;
  ShellInput input;
  // The last tick asked for a repaint that has not been composed yet.
  bool tickAwaitsPaint = false;
  // The shell asked for the next paint (the mark, a new mode): the picture
  // is shown again, not composed anew.
  bool reshowOnly = false;
  int32_t heroHp = 0;  // as the last tick left it: a drop is a hurt, and the pads rumble
  // The last system key was the shell's (Alt+Enter, Alt+P): the WM_SYSCHAR
  // it brings is no menu key, and must not beep.
  bool systemKeyTaken = false;
  bool titleSaysStopped = false;  // the title says the recording stopped
  GameSound* sound = nullptr;  // hears the game after every tick and paint
  // Made with the sound; its rumble() is the settings' rumble, which the
  // menu may change.
  std::optional<WindowMenu> menu;
  // window-state.ini beside the settings (empty: none), written as the
  // window closes.
  const std::string statePath;
};

// The one shell of the process; RunWindow sets it before the window exists.
Shell* g_shell = nullptr;

// The stage file failed in play: the message loop ends, and RunWindow shows
// the box over the window as it stands.
void EndPlayForUnreadableStage(Shell& shell) {
  shell.stageUnreadable = true;
  PostQuitMessage(kExitNoStageOrDisplay);
}

void Reshow(Shell& shell, BOOL erase) {
  shell.reshowOnly = true;
  InvalidateRect(shell.window, nullptr, erase);
}

void ShellInput::KeyDown(uint32_t virtualKey) { shell_.session.KeyDown(virtualKey); }
void ShellInput::KeyUp(uint32_t virtualKey) { shell_.session.KeyUp(virtualKey); }

void ShellInput::PauseChanged(bool paused) {
  // A pause may last long: the recording is whole up to it.
  if (paused) shell_.session.Flush();
  shell_.sound->SetPaused(paused);
  Reshow(shell_, FALSE);
}

void ShellInput::ToggleFullscreen() {
  if (!shell_.mode.Toggle(shell_.window)) SayFullscreenRefused();
  shell_.menu->menu().values().fullscreen = shell_.mode.fullscreen();
  // The white of the window, or the black of the screen, all around.
  Reshow(shell_, TRUE);
}



void ShellInput::ToggleMute() {
  const bool muted = shell_.sound->ToggleMute();
  shell_.menu->menu().values().muted = muted;
  if (MenuOpen()) Reshow(shell_, FALSE);
}

bool ShellInput::PadKey(uint32_t virtualKey, bool down) {
  // The pads' changes of one poll after a new game whose stage failed.
  if (shell_.stageUnreadable) return false;
  return shell_.controls.PadKey(virtualKey, down, *this);
}
void ShellInput::PadPause() { shell_.controls.PadPause(*this); }

bool ShellInput::MenuOpen() const { return shell_.menu->menu().open(); }

void ShellInput::OpenMenu() {
  shell_.menu->Open(AutoScale());
  PauseChanged(true);
}

void ShellInput::MenuPress(MenuKey key) { Command(shell_.menu->menu().Press(key)); }

bool ShellInput::MenuWaitsForKey() const { return shell_.menu->menu().waitingAction() >= 0; }

void ShellInput::MenuKeyForAction(int32_t key) {
  shell_.menu->KeyForAction(key);
  Reshow(shell_, FALSE);
}

void ShellInput::MenuPointer(int32_t x, int32_t y, bool click) {
  Menu& menu = shell_.menu->menu();
  const int line = MenuLineAt(shell_.show.menuLayout(), x, y);
  if (click) {
    Command(menu.Click(line));
    return;
  }
  const size_t before = menu.selected();
  menu.Point(line);
  if (menu.selected() != before) Reshow(shell_, FALSE);
}

void ShellInput::Command(MenuCommand command) {
  switch (command) {
    case MenuCommand::kResume:
      PauseChanged(false);
      break;
    case MenuCommand::kPlayAgain:
      PauseChanged(false);
      PlayAgain();
      break;
    case MenuCommand::kQuit:
      // As the window's close box does.
      PostMessageW(shell_.window, WM_CLOSE, 0, 0);
      break;
    case MenuCommand::kScale:
    case MenuCommand::kFullscreen:
      shell_.menu->Apply(command);
      // The white of the window, or the black of the screen, all around.
      Reshow(shell_, TRUE);
      break;
    default:
      shell_.menu->Apply(command);
      Reshow(shell_, FALSE);
      break;
  }
}

void ShellInput::PlayAgain() {
  if (shell_.session.Restart(*shell_.canvas) == Session::Result::kStageUnreadable) {
    EndPlayForUnreadableStage(shell_);
    return;
  }
  shell_.sound->Heard(shell_.session.game());
  // The new game's first paint is composed: it is only to be shown.
  shell_.tickAwaitsPaint = false;
  Reshow(shell_, FALSE);
}

bool ShellInput::GameEnded() const {
  return GameHasEnded(shell_.session.game().scene);
}

bool ShellInput::InPlay() const { return shell_.session.game().scene == SCENE_PLAY; }

// Paused, or the menu open: no tick runs and the frame stands.
bool Held(const Shell& shell) { return shell.controls.paused() || shell.menu->menu().open(); }

void OnCreate(Shell& shell, HWND window) {
  shell.window = window;
  shell.menu->Attach(window);
  // GWLP_HINSTANCE is the classic GWL_HINSTANCE (-6) read at pointer width:
  // on 64-bit Windows a 32-bit read would cut the handle.
  shell.instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
  shell.windowDC = GetDC(window);
  shell.backBitmap = CreateCompatibleBitmap(shell.windowDC, kScreenWidth, kScreenHeight);
  shell.backDC = CreateCompatibleDC(shell.windowDC);
  ReleaseDC(window, shell.windowDC);
  shell.windowDC = nullptr;
  SelectObject(shell.backDC, shell.backBitmap);
  shell.sheetDC = CreateCompatibleDC(nullptr);
  SetTimer(window, kTimerId, kTickMilliseconds, nullptr);
  shell.sheets = LoadSheetBitmaps(shell.instance, 0, shell.dataFolder);
  shell.canvas = std::make_unique<GdiCanvas>(shell.backDC, shell.backBitmap, nullptr, shell.sheetDC,
                                             shell.sheets);
}

// How the window is left, for the next start.
void KeepState(const Shell& shell, HWND window) {
  WindowState state;
  state.scale = shell.mode.windowScale();
  state.fullscreen = shell.mode.fullscreen();
  bool maximised = false;
  if (shell.mode.WindowedPlace(window, state.x, state.y, state.width, state.height, maximised)) {
    state.maximised = maximised;
    // A maximised window's own size is the screen's: Windows keeps the one
    // to give back, and the next window starts at its scale's.
    state.placed = !maximised;
  }
  KeepWindowState(shell.statePath, state);
}

void OnDestroy(Shell& shell, HWND window) {
  if (!shell.statePath.empty()) KeepState(shell, window);
  shell.session.Finish();
  KillTimer(window, kTimerId);
  shell.canvas.reset();
  DeleteDC(shell.sheetDC);
  DeleteDC(shell.backDC);
  for (HBITMAP sheet : shell.sheets) DeleteObject(sheet);
  DeleteObject(shell.backBitmap);
  PostQuitMessage(0);
}

void OnTimerMessage(Shell& shell, HWND window) {
  // The pads are read while paused too: their pause combination ends it.
  shell.pads.Poll(shell.input);
  // While paused no tick reaches the game; the timer goes on unheard.
  if (Held(shell) || shell.stageUnreadable) return;
  const bool ticked = shell.session.Timer();
  shell.sound->Heard(shell.session.game());
  if (shell.session.recordingStopped() && !shell.titleSaysStopped) {
    shell.titleSaysStopped = true;
    SetWindowTextW(window, WideFromUtf8(PlayTitle(true)).c_str());
  }
  if (ticked) {
    shell.tickAwaitsPaint = true;
    InvalidateRect(window, nullptr, FALSE);
  }
  const int32_t hp = shell.session.game().player.hp;
  if (hp < shell.heroHp && shell.menu->rumble()) shell.pads.Rumble();
  shell.heroHp = hp;
}

void OnPaintMessage(Shell& shell, HWND window) {
  const bool paused = Held(shell);
  // While paused the frame stays as it was: shown again, not composed.
  if (!paused && (shell.tickAwaitsPaint || !shell.reshowOnly)) {
    shell.tickAwaitsPaint = false;
    if (shell.session.Paint(*shell.canvas) == Session::Result::kStageUnreadable) {
      EndPlayForUnreadableStage(shell);
      return;
    }
    shell.sound->Heard(shell.session.game());
  }
  shell.reshowOnly = false;
  shell.windowDC = BeginPaint(window, &shell.paint);
  RECT client{};
  GetClientRect(window, &client);
  shell.show.Show(shell.windowDC, shell.backDC, client, shell.mode.fullscreen(), shell.mode.windowScale(), paused,
                  &shell.menu->menu());
  EndPaint(window, &shell.paint);
  shell.windowDC = nullptr;
}

// The key as the bindings name it: Shift, Ctrl and Alt by their side,
// which the key message tells by its scan code and extended bit.
int32_t SidedKey(WPARAM wParam, LPARAM lParam) {
  const auto scanCode = static_cast<UINT>((lParam >> 16) & 0xFF);
  const bool extended = (lParam & (LPARAM{1} << 24)) != 0;
  switch (wParam) {
    case VK_SHIFT: {
      const UINT sided = MapVirtualKeyW(scanCode, MAPVK_VSC_TO_VK_EX);
      return static_cast<int32_t>(sided != 0 ? sided : VK_SHIFT);
    }
    case VK_CONTROL: return extended ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU: return extended ? VK_RMENU : VK_LMENU;
    default: return static_cast<int32_t>(wParam);
  }
}

// Whether a modifier is held as the key message being handled was sent.
bool Held(int virtualKey) { return GetKeyState(virtualKey) < 0; }

// A mouse message's place in the client area (signed: a captured pointer
// may be left of or above it).
int32_t ClientX(LPARAM lParam) { return static_cast<int16_t>(LOWORD(lParam)); }
int32_t ClientY(LPARAM lParam) { return static_cast<int16_t>(HIWORD(lParam)); }

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Shell& shell = *g_shell;
  if (!shell.started) {
    // The first message comes while CreateWindowExW runs, before WM_CREATE:
    // the stage file is read here, and a missing one refuses the window
    // before any shows.
    shell.started = true;
    shell.stageUnreadable = shell.session.Start(StagePath(shell.dataFolder)) == Session::Result::kStageUnreadable;
    shell.heroHp = shell.session.game().player.hp;
  }
  // The stage failed: the window is refused as it is made, or in play
  // nothing more reaches the game while RunWindow says why.
  if (shell.stageUnreadable) {
    if (message == WM_NCCREATE) return FALSE;
    if (message == WM_CREATE) return -1;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  const auto key = static_cast<uint32_t>(wParam);
  const bool repeat = (lParam & (LPARAM{1} << 30)) != 0;
  switch (message) {
    case WM_CREATE:
      OnCreate(shell, window);
      return 0;
    case WM_DESTROY:
      OnDestroy(shell, window);
      return 0;
    case WM_PAINT:
      OnPaintMessage(shell, window);
      return 0;
    case WM_KEYDOWN:
      shell.controls.KeyDown(key, SidedKey(wParam, lParam), repeat, Held(VK_MENU), Held(VK_CONTROL), shell.input);
      return 0;
    case WM_KEYUP:
      shell.controls.KeyUp(key, SidedKey(wParam, lParam), shell.input);
      return 0;
    case WM_SYSKEYDOWN:
      shell.systemKeyTaken =
          shell.controls.SystemKeyDown(key, repeat, (lParam & (LPARAM{1} << 29)) != 0, Held(VK_CONTROL), shell.input);
      if (shell.systemKeyTaken) return 0;
      break;
    case WM_SYSKEYUP:
      if (shell.controls.SystemKeyUp(key)) return 0;
      break;
    case WM_SYSCHAR:
      if (shell.systemKeyTaken) return 0;  // taken above: no beep for a missing menu key
      break;
    case WM_TIMER:
      OnTimerMessage(shell, window);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        shell.controls.WindowLeft(shell.input);
      } else {
        shell.controls.WindowBack();
      }
      break;
    case WM_SIZE:
      if (wParam == SIZE_MINIMIZED) shell.controls.WindowLeft(shell.input);
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      shell.controls.Click(ClientX(lParam), ClientY(lParam), message == WM_LBUTTONDOWN, shell.input);
      break;
    case WM_MOUSEMOVE:
      shell.controls.PointerMoved(ClientX(lParam), ClientY(lParam), shell.input);
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int RunWindow(HINSTANCE instance, int showCommand, const CommandLine& options) {
  Settings settings = WindowSettings(options);
  // How the window was left last time, where the player says nothing else.
  const WindowState state = TakeWindowState(WindowStatePath(SettingsPath()), settings);
  static Shell shell(options, settings);
  g_shell = &shell;
  // The sound comes before the window, and stops after it has closed.
  SoundOutput sound(options.dataFolder, settings.sound);
  shell.sound = &sound.sound();
  shell.menu.emplace(shell.mode, shell.controls, sound.sound(), SettingsPath(), settings.rumble);
  if (!options.recordPath.empty()) {
    std::string error;
    if (!shell.session.Record(options.recordPath, error)) {
      std::fprintf(stderr, "velmora: cannot record: %s\n", error.c_str());
      return 2;
    }
  }

  // Not 0: a class that cannot be registered is a failure, not a clean end.
  if (!RegisterWindowClass(instance, WndProc)) return 1;
  FitScaleToScreen(shell.mode, settings);
  const SIZE outer = OuterSizeAtScale(shell.mode.windowScale());
  HWND window = CreateWindowExW(0, kWindowClassName, kWindowTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, outer.cx, outer.cy, nullptr, nullptr, instance, nullptr);
  if (shell.stageUnreadable) return ShowUnreadableStage(shell.session.stageFailure(), shell.dataSearched, shell.dataChosen);
  const bool usePlace = window != nullptr && settings.scaleFromState;
  if (usePlace) RestorePlace(window, state);
  EnterFullscreenIfSet(window, shell.mode, settings);
  // Maximised again if it was, unless the window is to start minimised.
  const bool plainShow = showCommand == SW_SHOWNORMAL || showCommand == SW_SHOWDEFAULT || showCommand == SW_SHOW;
  const bool maximise = usePlace && state.maximised && plainShow && !shell.mode.fullscreen();
  ShowWindow(window, maximise ? SW_SHOWMAXIMIZED : showCommand);
  UpdateWindow(window);

  MSG message{};
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) break;
    if (got == -1) {
      // Not the last message's wParam: a failed loop must not look like a clean end.
      std::fprintf(stderr, "velmora: the message loop failed (error %lu)\n",
                   static_cast<unsigned long>(GetLastError()));
      return 1;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (shell.stageUnreadable) {
    const int code = ShowUnreadableStage(shell.session.stageFailure(), shell.dataSearched, shell.dataChosen);
    DestroyWindow(window);
    return code;
  }
  return static_cast<int>(message.wParam);
}

}  // namespace velmora
