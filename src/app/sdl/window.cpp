#include "app/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/data_folder.h"
#include "app/sdl/controls.h"
#include "app/sdl/gamepads.h"
#include "app/sdl/lost_display.h"
#include "app/sdl/presenter.h"
#include "app/sdl/settings.h"
#include "app/sdl/sound_output.h"
#include "app/sdl/stop_signals.h"
#include "app/shell/play_title.h"
#include "app/shell/tick_schedule.h"
#include "app/shell/title_keys.h"
#include "app/shell/window_state.h"
#include "app/sdl/stage_box.h"
#include "app/sdl/window_menu.h"
#include "app/sdl/window_mode.h"
#include "app/sdl/window_open.h"
#include "app/sdl/window_title.h"
#include "app/shell/play_again.h"
#include "app/shell/session.h"
#include "app/shell/stage_failure.h"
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

// How often a paused window looks for input, in milliseconds.
constexpr int kPausedPoll = 25;

// The game's side of the window's input: key events go through the session
// (recorded, then heard by the game); pausing, fullscreen and the menu are
// the shell's.
class ShellInput : public ControlSink {
 public:
  ShellInput(Session& session, WindowMode& mode, TickSchedule& schedule, WindowMenu& menu,
             const Presenter& presenter, GameSound& sound)
      : session_(session), mode_(mode), schedule_(schedule), menu_(menu), presenter_(presenter), sound_(sound) {}

  void KeyDown(uint32_t virtualKey) override { session_.KeyDown(virtualKey); }
  void KeyUp(uint32_t virtualKey) override { session_.KeyUp(virtualKey); }
  void PauseChanged(bool paused) override {
    // Resuming starts the ticks afresh, with no burst for the time paused.
    if (!paused) schedule_.Start(TickSchedule::Clock::now());
    // A pause may last long: the recording is whole up to it.
    if (paused) session_.Flush();
    sound_.SetPaused(paused);
    reshow = true;
  }
  void ToggleMute() override {
    menu_.menu().values().muted = sound_.ToggleMute();
    if (menu_.menu().open()) reshow = true;
  }
  void ToggleFullscreen() override {
    if (!mode_.Toggle()) SayFullscreenRefused();
    menu_.menu().values().fullscreen = mode_.fullscreen();
  }
  void PlayAgain() override { playAgain = true; }
  bool InPlay() const override { return session_.game().scene == SCENE_PLAY; }
  bool GameEnded() const override {
    return GameHasEnded(session_.game().scene);
  }

  bool MenuOpen() const override { return menu_.menu().open(); }
  void OpenMenu() override {
    menu_.Open(maxScale);
    PauseChanged(true);
  }
  void MenuPress(MenuKey key) override { Command(menu_.menu().Press(key)); }
  bool MenuWaitsForKey() const override { return menu_.menu().waitingAction() >= 0; }
  void MenuKeyForAction(int32_t keycode) override {
    menu_.KeyForAction(keycode);
    reshow = true;
  }
  void MenuPointer(int32_t x, int32_t y, bool click) override {
    const int line = MenuLineAt(presenter_.menuLayout(), x, y);
    if (click) {
      Command(menu_.menu().Click(line));
      return;
    }
    const size_t before = menu_.menu().selected();
    menu_.menu().Point(line);
    if (menu_.menu().selected() != before) reshow = true;
  }

  // The picture must be shown again (mark on or off) though the game drew nothing.
  bool reshow = false;
  // The player asked for a new game: made once the events in hand are taken.
  bool playAgain = false;
  // The player chose Quit.
  bool quit = false;
  // The largest scale whose window fits the screen.
  int32_t maxScale = kMaxScale;

 private:
  void Command(MenuCommand command) {
    reshow = true;
    switch (command) {
      case MenuCommand::kResume:
        PauseChanged(false);
        break;
      case MenuCommand::kPlayAgain:
        PauseChanged(false);
        playAgain = true;
        break;
      case MenuCommand::kQuit:
        quit = true;
        break;
      default:
        menu_.Apply(command);
        break;
    }
  }

  Session& session_;
  WindowMode& mode_;
  TickSchedule& schedule_;
  WindowMenu& menu_;
  const Presenter& presenter_;
  GameSound& sound_;
};

// The window once it exists: the back buffer, the present path, the tick
// schedule and the controls, and the loop that feeds the session.
class PlayWindow {
 public:
  PlayWindow(Session& session, SDL_Window* window, WindowMode& mode, const Settings& settings,
             GameSound& sound, const std::function<void(SoftwareCanvas&)>& loadSheets)
      : session_(session),
        sound_(sound),
        window_(window),
        mode_(mode),
        canvas_(std::make_unique<SoftwareCanvas>()),
        presenter_(window),
        stats_(Named("VELMORA_STATS")),
        started_(std::chrono::steady_clock::now()) {
    // As the window is made: the back buffer, then the timer, then the sheets.
    schedule_.Start(TickSchedule::Clock::now());
    loadSheets(*canvas_);
    SetIcon(window_, canvas_->sheet(Sheet::kHero));

    SDL_ShowWindow(window_);
    FitAutoScale(window_, mode_, settings);
    controls_.emplace(settings.keys, settings.autopause);
    controls_->pads().SetRumble(settings.rumble);
    menu_.emplace(mode_, *controls_, sound_, SettingsPath(), settings.rumble);
    titleKeys_ = settings.titleKeys;
    input_.emplace(session_, mode_, schedule_, *menu_, presenter_, sound_);
    input_->maxScale = AutoScale(window_, kScreenWidth, kScreenHeight);
  }

  // The first paint, before any tick; false when it cannot be shown.
  bool ShowFirstFrame() { return Show(session_.Paint(*canvas_)); }

  // Runs until the window is closed, a stop signal comes or showing fails;
  // returns the exit code.
  int Loop() {
    heroHp_ = session_.game().player.hp;
    while (open_ && !failed_ && StopSignal() == 0) {
      // While paused nothing is due: look for input now and then, and show
      // nothing unless something changed.
      const int wait =
          Held() ? kPausedPoll : schedule_.WaitMilliseconds(TickSchedule::Clock::now());
      // Sleep to the next tick, then take what came meanwhile. Not
      // SDL_WaitEventTimeout: on X11 it wakes itself with an event sent to
      // the window over a second connection, which can reach the server
      // after the window is closed and end the process on the X error. The
      // game reads input only at ticks, so nothing waits longer for it.
      if (wait > 0) SDL_Delay(static_cast<Uint32>(wait));
      // The pads first, so that what they have is among the events taken now.
      controls_->pads().Update(TickSchedule::Clock::now());
      // All waiting input and window events first, then a repaint the
      // window system asked for, then the tick: the game expects a pending
      // repaint to be shown before the next tick runs.
      SDL_Event event;
      while (SDL_PollEvent(&event) != 0) Handle(event);
      if (input_->quit) break;
      if (!open_) break;
      if (input_->playAgain) PlayAgain();
      if (stageUnreadable_) break;
      Repaint();
      TickWhenDue();
    }
    return failed_ ? 1 : 0;
  }

  // The desktop destroys the window, then the resources go in a fixed
  // order: the timer, the drawing contexts (the software canvas has none of
  // its own to free), the three sheets in load order, the back buffer.
  void Close() {
    SDL_DestroyWindow(window_);
    ForgetDisplay();
    session_.Finish();
    if (stats_) PrintStats();
    schedule_.Stop();
    canvas_->SetSheet(Sheet::kScreen, Surface{});
    canvas_->SetSheet(Sheet::kHero, Surface{});
    canvas_->SetSheet(Sheet::kEnemy, Surface{});
    canvas_.reset();
  }

  // The stage file failed (in a new game or the first play frame): the loop
  // has ended at once, and the program ends as it says.
  bool stageUnreadable() const { return stageUnreadable_; }

 private:
  bool Present() {
    if (!presenter_.Present(canvas_->backBuffer(), canvas_->written(), mode_, controls_->paused(),
                            &menu_->menu(), TitleKeys(), error_)) {
      std::fprintf(stderr, "velmora: cannot show the frame: %s\n", error_.c_str());
      return false;
    }
    canvas_->ForgetWritten();
    return true;
  }

  // Shows what the session just composed; a stage file gone by the first
  // play frame ends the play before anything of that frame is shown, and
  // before anything else reaches the session.
  bool Show(Session::Result result) {
    if (result == Session::Result::kStageUnreadable) {
      stageUnreadable_ = true;
      return false;
    }
    // Every tick and paint comes through here: the sound hears each.
    sound_.Heard(session_.game());
    if (result != Session::Result::kPainted) return true;
    return Present();
  }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        open_ = false;
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            open_ = false;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:  // a new surface, its border not yet painted
          case SDL_WINDOWEVENT_EXPOSED:       // the window system lost what it showed
            presenter_.Invalidate();
            exposed_ = true;
            break;
          default:
            break;
        }
        controls_->Handle(event, *input_);
        break;
      default:
        controls_->Handle(event, *input_);
        break;
    }
  }

  // A repaint the window system asked for, or the picture shown again with
  // the pause mark put on or taken off.
  void Repaint() {
    if (exposed_ && Visible(window_)) {
      exposed_ = false;
      input_->reshow = false;
      // While paused the frame stays as it was: shown again, not composed.
      if (!(Held() ? Present() : Show(session_.Paint(*canvas_)))) failed_ = true;
    }
    if (stageUnreadable_) return;
    if (input_->reshow && Visible(window_)) {
      input_->reshow = false;
      if (!Present()) failed_ = true;
    }
  }

  // The keys over the title screen, as they are bound now; none elsewhere
  // or when the settings say so.
  const std::vector<std::string>* TitleKeys() {
    if (!titleKeys_ || session_.game().scene != SCENE_TITLE) return nullptr;
    titleKeyLines_ = TitleKeyLines(menu_->Keys());
    return &titleKeyLines_;
  }

  // Paused, or the menu open: no tick runs and the frame stands.
  bool Held() const { return controls_->paused() || menu_->menu().open(); }

  // A new game, as the program starts one: its first frame, then the ticks
  // afresh.
  void PlayAgain() {
    input_->playAgain = false;
    if (!Show(session_.Restart(*canvas_))) failed_ = true;
    schedule_.Start(TickSchedule::Clock::now());
    heroHp_ = session_.game().player.hp;
  }

  // The ticks due, each with its paint (TickSchedule says how a late loop
  // catches up).
  void TickWhenDue() {
    if (failed_ || Held()) return;
    for (int due = schedule_.TakeDue(TickSchedule::Clock::now()); due > 0 && !failed_; --due) Tick();
  }

  void Tick() {
    ++ticks_;
    if (stats_ && ticks_ % 59 == 0) PrintStats();
    // A hidden or minimised window gets no paint; ticks go on. Each event
    // is written once it is shown, so the file never runs ahead of the
    // screen.
    if (!Show(session_.Tick(*canvas_, Visible(window_)))) failed_ = true;
    if (stageUnreadable_) return;
    if (session_.recordingStopped() && !titleSaysStopped_) {
      titleSaysStopped_ = true;
      SetWindowTitle(window_, PlayTitle(true));
    }
    const int32_t hp = session_.game().player.hp;
    if (hp < heroHp_) controls_->pads().Rumble();
    heroHp_ = hp;
  }

  // Measurements: with VELMORA_STATS set, a line every second of ticks on
  // standard error with the ticks, the window pixels sent and the CPU time
  // used so far.
  void PrintStats() const {
    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started_);
    std::fprintf(stderr,
                 "velmora stats: ticks %lld pixels %lld cpu_ms %.1f wall_ms %lld changed %lld whole %lld\n",
                 static_cast<long long>(ticks_), static_cast<long long>(presenter_.pixelsSent()),
                 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC,
                 static_cast<long long>(wall.count()), static_cast<long long>(presenter_.pixelsChanged()),
                 static_cast<long long>(presenter_.wholePresents()));
  }

  Session& session_;
  GameSound& sound_;
  SDL_Window* window_;
  WindowMode& mode_;
  std::unique_ptr<SoftwareCanvas> canvas_;
  Presenter presenter_;
  TickSchedule schedule_;
  std::optional<Controls> controls_;   // made once the window shows
  std::optional<WindowMenu> menu_;
  bool titleKeys_ = true;
  std::vector<std::string> titleKeyLines_;
  std::optional<ShellInput> input_;
  const bool stats_;
  const std::chrono::steady_clock::time_point started_;
  int64_t ticks_ = 0;
  int32_t heroHp_ = 0;
  bool open_ = true;
  bool exposed_ = false;
  bool failed_ = false;
  bool titleSaysStopped_ = false;  // the title says the recording stopped
  bool stageUnreadable_ = false;
  std::string error_;
};

// Last time's size and place, kept inside the usable area of a display
// that is still there; maximised again if it was.
void RestorePlace(SDL_Window* window, const WindowState& state) {
  SDL_Rect usable;
  const SDL_Point corner{state.x, state.y};
  for (int display = 0; state.placed && display < SDL_GetNumVideoDisplays(); ++display) {
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || !SDL_PointInRect(&corner, &usable)) continue;
    const int width = std::max(kScreenWidth, std::min(state.width, usable.w));
    const int height = std::max(kScreenHeight, std::min(state.height, usable.h));
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, state.x, state.y);
    break;
  }
  if (state.maximised) SDL_MaximizeWindow(window);
}

void SaveWindowState(const std::string& path, const WindowMode& mode) {
  WindowState state;
  state.scale = mode.windowScale();
  state.fullscreen = mode.fullscreen();
  int x = 0, y = 0, width = 0, height = 0;
  bool maximised = false;
  if (mode.WindowedPlace(x, y, width, height, maximised)) {
    state.maximised = maximised;
    // A maximised window's own size is the screen's: the desktop knows
    // the one to give back.
    state.placed = !maximised;
    state.x = x;
    state.y = y;
    state.width = width;
    state.height = height;
  }
  KeepWindowState(path, state);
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

  SetStageSearch(options.dataSearched, options.dataChosen);
  // The game state comes first: a stage file that cannot be read ends the
  // program here, before a display is needed.
  if (session.Start(StagePath(options.dataFolder)) == Session::Result::kStageUnreadable) {
    return ShowUnreadableStage(session.stageFailure());
  }
  Settings settings = WindowSettings(options);
  // How the window was left last time, where the player says nothing else.
  const std::string statePath = WindowStatePath(SettingsPath());
  const WindowState state = TakeWindowState(statePath, settings);
  const bool usePlace = settings.scaleFromState;

  // Caught before SDL starts, which would take them for itself.
  CatchStopSignals();
  if (const int code = OpenVideo(); code != 0) return code;
  WatchDisplay(&session);
  // Without controllers the keyboard still plays.
  if (!StartGamepads()) {
    std::fprintf(stderr, "velmora: game controllers are not available: %s\n", SDL_GetError());
  }
  int32_t scale = 1;
  SDL_Window* window = CreateFrameWindow(PlayTitle(false), settings, scale);
  if (window == nullptr) {
    SDL_Quit();
    return 1;
  }
  WindowMode mode(window, scale);
  if (usePlace) RestorePlace(window, state);
  EnterFullscreenIfSet(mode, settings);

  int code = 1;
  {
    // The sound comes with the window and stops before SDL does.
    SoundOutput sound(options.dataFolder, settings.sound);
    PlayWindow play(session, window, mode, settings, sound.sound(), loadSheets);
    if (!play.ShowFirstFrame()) {
      if (play.stageUnreadable()) code = ShowUnreadableStage(session.stageFailure());
      SDL_DestroyWindow(window);
    } else {
      code = play.Loop();
      if (play.stageUnreadable()) {
        // The box comes over the window as it stands; the session, the
        // window's place and the figures are left as they are.
        code = ShowUnreadableStage(session.stageFailure());
        SDL_DestroyWindow(window);
      } else {
        if (!statePath.empty()) SaveWindowState(statePath, mode);
        play.Close();
      }
    }
  }
  SDL_Quit();
  return code;
}

}  // namespace velmora
