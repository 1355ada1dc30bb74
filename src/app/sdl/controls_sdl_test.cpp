// The window's input code fed with real SDL events: a virtual game
// controller attached through SDL's joystick layer, described by a mapping
// string in SDL's controller database format, and key events through SDL's
// queue, all on the dummy video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/sdl/controls.h"

namespace velmora {
namespace {

class Log : public ControlSink {
 public:
  std::vector<std::string> lines;
  void KeyDown(uint32_t code) override { lines.push_back("down " + std::to_string(code)); }
  void KeyUp(uint32_t code) override { lines.push_back("up " + std::to_string(code)); }
  void PauseChanged(bool paused) override { lines.push_back(paused ? "paused" : "resumed"); }
  void ToggleFullscreen() override { lines.push_back("fullscreen"); }
  void ToggleMute() override { lines.push_back("mute"); }
  void PlayAgain() override { lines.push_back("play again"); }
  bool InPlay() const override { return inPlay; }
  bool GameEnded() const override { return ended; }
  bool MenuOpen() const override { return menuOpen; }
  void OpenMenu() override {
    menuOpen = true;
    lines.push_back("menu");
  }
  void MenuPress(MenuKey key) override {
    static const char* const kNames[] = {"up", "down", "left", "right", "enter", "back"};
    lines.push_back(std::string("menu ") + kNames[static_cast<int>(key)]);
    if (key == MenuKey::kBack) menuOpen = false;
    if (key == MenuKey::kEnter && bindNext) waiting = true;
  }
  bool MenuWaitsForKey() const override { return waiting; }
  void MenuKeyForAction(int32_t keycode) override {
    lines.push_back("bind " + std::to_string(keycode));
    waiting = false;
  }
  void MenuPointer(int32_t x, int32_t y, bool click) override {
    lines.push_back((click ? "click " : "point ") + std::to_string(x) + "," + std::to_string(y));
  }
  bool inPlay = false;  // the title, unless a test says otherwise
  bool ended = false;
  bool menuOpen = false;
  bool bindNext = false;  // Enter in the menu waits for a key
  bool waiting = false;
};

// The raw pad's buttons are numbered unlike SDL's controller buttons, so
// only the mapping string can make them right.
enum Raw { kRawY, kRawX, kRawB, kRawA, kRawBack, kRawStart, kRawUp, kRawDown, kRawLeft, kRawRight, kRawButtons };
constexpr const char* kMapping =
    ",Velmora test pad,y:b0,x:b1,b:b2,a:b3,back:b4,start:b5,dpup:b6,dpdown:b7,dpleft:b8,dpright:b9,"
    "leftx:a0,lefty:a1,platform:Linux,";

int rumbles = 0;
int SDLCALL CountRumble(void*, Uint16 low, Uint16 high) {
  if (low != 0 || high != 0) ++rumbles;
  return 0;
}

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    Drain();
    rumbles = 0;
  }
  void TearDown() override {
    if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
    SDL_Quit();
  }

  // Plugs the pad in with its mapping, as a player would plug in a pad
  // that the database knows.
  void PlugIn() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 2;
    desc.nbuttons = kRawButtons;
    desc.vendor_id = 0x1234;
    desc.product_id = 0x5678;
    desc.name = "Velmora test pad";
    desc.Rumble = CountRumble;
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    if (!SDL_IsGameController(index)) {
      // Its identity for the database is known once it is attached: add
      // the mapping, and plug it in again.
      char guid[64];
      SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
      ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
      ASSERT_GE(SDL_GameControllerAddMapping((guid + std::string(kMapping)).c_str()), 0) << SDL_GetError();
      index = SDL_JoystickAttachVirtualEx(&desc);
      ASSERT_GE(index, 0) << SDL_GetError();
      ASSERT_TRUE(SDL_IsGameController(index));
    }
    joystick_ = SDL_JoystickOpen(index);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    index_ = index;
    Drain();
    ASSERT_EQ(controls_.pads().count(), 1u) << "the pad was not announced";
  }

  // Attaches a joystick that SDL's database does not know; its index, or
  // -1 with SDL's error.
  static int AttachMysteryStick(int buttons, int axes) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = static_cast<Uint16>(axes);
    desc.nbuttons = static_cast<Uint16>(buttons);
    desc.vendor_id = 0x4321;
    desc.product_id = 0x8765;
    desc.name = "Mystery stick";
    return SDL_JoystickAttachVirtualEx(&desc);
  }

  void Unplug() {
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(index_), 0) << SDL_GetError();
    Drain();
  }

  void Button(Raw button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    Drain();
  }
  void Stick(int16_t x, int16_t y) {
    SDL_JoystickSetVirtualAxis(joystick_, 0, x);
    SDL_JoystickSetVirtualAxis(joystick_, 1, y);
    Drain();
  }
  void Key(SDL_Keycode sym, SDL_Scancode scancode, bool down, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    Drain();
  }
  void WindowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    Drain();
  }
  // Runs everything SDL has for us through the shell's input code.
  void Drain() {
    SDL_JoystickUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) controls_.Handle(event, log_);
  }
  std::vector<std::string> Take() {
    std::vector<std::string> lines;
    lines.swap(log_.lines);
    return lines;
  }

  Controls controls_{KeyBindings{}, true};
  Log log_;
  SDL_Joystick* joystick_ = nullptr;
  int index_ = -1;
};

using Lines = std::vector<std::string>;

TEST_F(ControlsTest, PadButtonsAreTheGamesKeys) {
  PlugIn();
  struct Case {
    Raw button;
    const char* code;
  } cases[] = {
      {kRawA, "90"}, {kRawB, "88"}, {kRawX, "88"}, {kRawY, "67"}, {kRawStart, "32"},  // on the title
      {kRawUp, "38"}, {kRawDown, "40"}, {kRawLeft, "37"}, {kRawRight, "39"},
  };
  for (const Case& c : cases) {
    Button(c.button, true);
    Button(c.button, false);
    EXPECT_EQ(Take(), (Lines{std::string("down ") + c.code, std::string("up ") + c.code})) << c.button;
  }
  Button(kRawBack, true);
  Button(kRawBack, false);
  EXPECT_EQ(Take(), Lines{}) << "Back alone is nothing";
}

TEST_F(ControlsTest, TheStickWalksOutsideItsDeadZone) {
  PlugIn();
  Stick(12000, -12000);
  EXPECT_EQ(Take(), Lines{}) << "inside the dead zone, 12000 of 32767";
  Stick(12001, 0);
  EXPECT_EQ(Take(), (Lines{"down 39"})) << "just out of it";
  Stick(0, 0);
  EXPECT_EQ(Take(), (Lines{"up 39"}));
  Stick(-30000, 5000);
  EXPECT_EQ(Take(), (Lines{"down 37"}));
  Stick(-31000, 6000);
  EXPECT_EQ(Take(), Lines{}) << "still left: no new press";
  Stick(8000, 32000);  // the larger axis decides
  EXPECT_EQ(Take(), (Lines{"up 37", "down 40"}));
  Stick(0, 0);
  EXPECT_EQ(Take(), (Lines{"up 40"}));
}

TEST_F(ControlsTest, StartWithBackHeldPausesAndResumes) {
  PlugIn();
  Button(kRawBack, true);
  Button(kRawStart, true);
  Button(kRawStart, false);
  EXPECT_EQ(Take(), (Lines{"paused"})) << "neither Start nor its release reach the game";
  EXPECT_TRUE(controls_.paused());
  Button(kRawA, true);  // a press during the pause is no one's
  Button(kRawA, false);
  Button(kRawStart, true);
  Button(kRawStart, false);
  Button(kRawBack, false);
  EXPECT_EQ(Take(), (Lines{"resumed"}));
  EXPECT_FALSE(controls_.paused());
}

TEST_F(ControlsTest, StartAlonePausesInPlayAndAnUnpluggedPadPausesToo) {
  PlugIn();
  log_.inPlay = true;
  Button(kRawStart, true);
  Button(kRawStart, false);
  EXPECT_EQ(Take(), (Lines{"paused"}));
  Button(kRawStart, true);
  Button(kRawStart, false);
  EXPECT_EQ(Take(), (Lines{"resumed"}));

  Button(kRawLeft, true);
  Unplug();
  EXPECT_EQ(Take(), (Lines{"down 37", "up 37", "paused"})) << "let go of, then held";
  EXPECT_TRUE(controls_.paused());
  Key(SDLK_x, SDL_SCANCODE_X, true);
  Key(SDLK_x, SDL_SCANCODE_X, false);
  EXPECT_EQ(Take(), (Lines{"resumed"})) << "the press that resumes is the shell's";

  log_.inPlay = false;  // out of play an unplugged pad is nothing to wait for
  PlugIn();
  Unplug();
  EXPECT_EQ(Take(), Lines{});
  EXPECT_FALSE(controls_.paused());
}

// Game over or stage clear: Space or Enter, a pad's A or Start, play again;
// none of them, nor their releases, reach the game.
TEST_F(ControlsTest, AtTheEndSpaceEnterAOrStartPlayAgain) {
  PlugIn();
  log_.ended = true;
  Key(SDLK_SPACE, SDL_SCANCODE_SPACE, true);
  Key(SDLK_SPACE, SDL_SCANCODE_SPACE, true, KMOD_NONE, 1);
  Key(SDLK_SPACE, SDL_SCANCODE_SPACE, false);
  Key(SDLK_RETURN, SDL_SCANCODE_RETURN, true);
  Key(SDLK_RETURN, SDL_SCANCODE_RETURN, false);
  Key(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, true);
  Key(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, false);
  Button(kRawA, true);
  Button(kRawA, false);
  Button(kRawStart, true);
  Button(kRawStart, false);
  EXPECT_EQ(Take(), (Lines{"play again", "play again", "play again", "play again", "play again"}));
  Key(SDLK_z, SDL_SCANCODE_Z, true);  // other keys are the game's as ever
  Button(kRawY, true);
  EXPECT_EQ(Take(), (Lines{"down 90", "down 67"}));

  log_.ended = false;
  Key(SDLK_SPACE, SDL_SCANCODE_SPACE, true);
  Button(kRawA, true);
  EXPECT_EQ(Take(), (Lines{"down 32", "down 90"})) << "before the end they are the game's keys";
}

TEST_F(ControlsTest, UnpluggingLetsGoOfWhatThePadHeldAndAPadCanComeBack) {
  PlugIn();
  Button(kRawA, true);
  Stick(0, 30000);
  EXPECT_EQ(Take(), (Lines{"down 90", "down 40"}));
  Unplug();
  Lines lines = Take();
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (Lines{"up 40", "up 90"}));
  EXPECT_EQ(controls_.pads().count(), 0u);
  PlugIn();
  Button(kRawY, true);
  EXPECT_EQ(Take(), (Lines{"down 67"}));
}

TEST_F(ControlsTest, AJoystickSDLDoesNotKnowIsNamedOnce) {
  const int first = AttachMysteryStick(3, 2);
  ASSERT_GE(first, 0) << SDL_GetError();
  ASSERT_FALSE(SDL_IsGameController(first));
  Drain();
  const int second = AttachMysteryStick(3, 2);
  ASSERT_GE(second, 0) << SDL_GetError();
  Drain();
  EXPECT_EQ(controls_.pads().unknown(), std::vector<std::string>{"Mystery stick"});
  EXPECT_EQ(controls_.pads().count(), 0u);
  SDL_JoystickDetachVirtual(second);
  SDL_JoystickDetachVirtual(first);
  Drain();
}

TEST_F(ControlsTest, RumbleReachesThePad) {
  controls_.pads().Rumble();  // no pad: nothing to do
  PlugIn();
  controls_.pads().Rumble();
  EXPECT_EQ(rumbles, 1);
  controls_.pads().SetRumble(false);  // rumble = no
  controls_.pads().Rumble();
  EXPECT_EQ(rumbles, 1);
}

TEST_F(ControlsTest, TheShellKeepsItsKeysAndPassesTheRest) {
  Key(SDLK_p, SDL_SCANCODE_P, true);
  Key(SDLK_p, SDL_SCANCODE_P, true, KMOD_NONE, 1);
  Key(SDLK_p, SDL_SCANCODE_P, false);
  EXPECT_EQ(Take(), (Lines{"paused"}));
  Key(SDLK_LEFT, SDL_SCANCODE_LEFT, false);  // released during the pause: the game hears it
  Key(SDLK_x, SDL_SCANCODE_X, true);         // pressed during the pause: it does not
  Key(SDLK_c, SDL_SCANCODE_C, true);
  Key(SDLK_c, SDL_SCANCODE_C, true, KMOD_NONE, 1);
  Key(SDLK_PAUSE, SDL_SCANCODE_PAUSE, true);
  Key(SDLK_PAUSE, SDL_SCANCODE_PAUSE, false);
  EXPECT_EQ(Take(), (Lines{"up 37", "resumed"}));
  Key(SDLK_x, SDL_SCANCODE_X, false);
  EXPECT_EQ(Take(), (Lines{"up 88"})) << "a release is the game's whenever it comes";

  Key(SDLK_F11, SDL_SCANCODE_F11, true);
  Key(SDLK_F11, SDL_SCANCODE_F11, false);
  Key(SDLK_LALT, SDL_SCANCODE_LALT, true, KMOD_LALT);
  Key(SDLK_RETURN, SDL_SCANCODE_RETURN, true, KMOD_LALT);
  Key(SDLK_LALT, SDL_SCANCODE_LALT, false);
  Key(SDLK_RETURN, SDL_SCANCODE_RETURN, false);  // Alt already up: still the shell's
  Key(SDLK_RETURN, SDL_SCANCODE_RETURN, true);
  EXPECT_EQ(Take(), (Lines{"fullscreen", "fullscreen", "down 13"}));

  // M mutes and unmutes; neither its press, its repeats nor its release
  // reaches the game, not even the release that stops a walk. With Ctrl
  // it is the game's M.
  Key(SDLK_LEFT, SDL_SCANCODE_LEFT, true);
  Key(SDLK_m, SDL_SCANCODE_M, true);
  Key(SDLK_m, SDL_SCANCODE_M, true, KMOD_NONE, 1);
  Key(SDLK_m, SDL_SCANCODE_M, false);
  Key(SDLK_m, SDL_SCANCODE_M, true);
  Key(SDLK_m, SDL_SCANCODE_M, false);
  Key(SDLK_m, SDL_SCANCODE_M, true, KMOD_LCTRL);
  EXPECT_EQ(Take(), (Lines{"down 37", "mute", "mute", "down 77"}));
}

// With Control or Alt held, a key is the shell's only by the rule every
// window keeps: M stays the game's (with Control) or the system's (with
// Alt alone), P still pauses, Alt+Enter fills the screen, and Space or
// Enter are no new game. Each press comes with its release.
TEST_F(ControlsTest, KeysWithModifiersAreTheShellsOnlyByTheSharedRule) {
  struct Row {
    const char* name;
    SDL_Keycode sym;
    SDL_Scancode scancode;
    Uint16 mod;
    bool ended;
    Lines lines;
  };
  const Row rows[] = {
      {"Control+M", SDLK_m, SDL_SCANCODE_M, KMOD_LCTRL, false, {"down 77", "up 77"}},
      {"AltGr+M", SDLK_m, SDL_SCANCODE_M, KMOD_RCTRL | KMOD_RALT, false, {"down 77", "up 77"}},
      {"Alt+M", SDLK_m, SDL_SCANCODE_M, KMOD_LALT, false, {}},
      {"Shift+M", SDLK_m, SDL_SCANCODE_M, KMOD_LSHIFT, false, {"mute"}},
      {"Alt+P", SDLK_p, SDL_SCANCODE_P, KMOD_LALT, false, {"paused"}},
      // A Russian layout's key in P's place types a Cyrillic letter; it is
      // P as on Windows.
      {"the key in P's place", 0x437, SDL_SCANCODE_P, KMOD_NONE, false, {"paused"}},
      {"Control+F11", SDLK_F11, SDL_SCANCODE_F11, KMOD_LCTRL, false, {"fullscreen"}},
      {"Alt+Enter at the end", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, true, {"fullscreen"}},
      {"AltGr+keypad Enter at the end", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RCTRL | KMOD_RALT, true,
       {"fullscreen"}},
      {"Control+Space at the end", SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_LCTRL, true, {"down 32", "up 32"}},
      {"Control+Enter at the end", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LCTRL, true, {"down 13", "up 13"}},
      {"Alt+Space at the end", SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_LALT, true, {}},
  };
  for (const Row& row : rows) {
    Controls controls(KeyBindings{}, true);
    log_.ended = row.ended;
    SDL_Event event{};
    for (const bool down : {true, false}) {
      event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      event.key.keysym.sym = row.sym;
      event.key.keysym.scancode = row.scancode;
      event.key.keysym.mod = row.mod;
      controls.Handle(event, log_);
    }
    EXPECT_EQ(Take(), row.lines) << row.name;
  }
}

TEST_F(ControlsTest, TheWindowsOwnPauseEndsWithAPressThatTheGameNeverSees) {
  Key(SDLK_RIGHT, SDL_SCANCODE_RIGHT, true);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_EQ(Take(), (Lines{"down 39", "paused"}));
  WindowEvent(SDL_WINDOWEVENT_RESTORED);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_TRUE(controls_.paused());
  Key(SDLK_z, SDL_SCANCODE_Z, true);
  Key(SDLK_z, SDL_SCANCODE_Z, true, KMOD_NONE, 1);
  Key(SDLK_z, SDL_SCANCODE_Z, false);
  EXPECT_EQ(Take(), (Lines{"resumed"})) << "the press, its repeats and its release are the shell's";
  Key(SDLK_z, SDL_SCANCODE_Z, true);
  EXPECT_EQ(Take(), (Lines{"down 90"}));

  // A click does as well; and a pad's press.
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  SDL_PushEvent(&click);
  Drain();
  EXPECT_EQ(Take(), (Lines{"paused", "resumed"}));
  PlugIn();
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Button(kRawA, true);
  Button(kRawA, false);
  EXPECT_EQ(Take(), (Lines{"paused", "resumed"}));
}

// On X11 SDL tells of a focus gained some 200 ms late, so the click that
// brings the window back, or a key pressed at once, comes first; each is
// only ever sent to a window that is back. A pad's press is not.
TEST_F(ControlsTest, AClickOrAKeyBeforeTheFocusIsToldEndsTheWindowsOwnPause) {
  PlugIn();
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Button(kRawA, true);
  Button(kRawA, false);
  EXPECT_EQ(Take(), (Lines{"paused"})) << "a pad's press while away is no one's";
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  SDL_PushEvent(&click);
  Drain();
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(Take(), (Lines{"resumed"}));

  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Key(SDLK_x, SDL_SCANCODE_X, true);
  Key(SDLK_x, SDL_SCANCODE_X, false);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(Take(), (Lines{"paused", "resumed"})) << "the key's press and release are the shell's";
  EXPECT_FALSE(controls_.paused());
}

// Escape opens the menu, and while it is open every press is the menu's:
// none reaches the game, nor does its release; a key held from before is
// still let go in the game.
TEST_F(ControlsTest, WhileTheMenuIsOpenEveryPressIsItsOwn) {
  PlugIn();
  log_.inPlay = true;
  Key(SDLK_LEFT, SDL_SCANCODE_LEFT, true);
  Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true);
  Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false);
  EXPECT_EQ(Take(), (Lines{"down 37", "menu"}));
  Key(SDLK_LEFT, SDL_SCANCODE_LEFT, false);
  Key(SDLK_DOWN, SDL_SCANCODE_DOWN, true);
  Key(SDLK_DOWN, SDL_SCANCODE_DOWN, false);
  Key(SDLK_s, SDL_SCANCODE_S, true);
  Key(SDLK_x, SDL_SCANCODE_X, true);  // not the menu's: nothing at all
  Key(SDLK_x, SDL_SCANCODE_X, false);
  Key(SDLK_p, SDL_SCANCODE_P, true);
  Button(kRawUp, true);
  Button(kRawUp, false);
  Stick(0, 30000);
  Stick(0, 31000);  // still down: one press
  Stick(0, 0);
  Button(kRawStart, true);  // in play, but the menu's: back
  Button(kRawStart, false);
  EXPECT_EQ(Take(), (Lines{"up 37", "menu down", "menu down", "menu up", "menu down", "menu back"}));
  EXPECT_FALSE(controls_.paused()) << "the menu holds the game by itself";

  // A click and the pointer, at window pixels.
  Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true);
  Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false);
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = 300;
  event.motion.y = 200;
  SDL_PushEvent(&event);
  event = SDL_Event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = 310;
  event.button.y = 220;
  SDL_PushEvent(&event);
  Drain();
  EXPECT_EQ(Take(), (Lines{"menu", "point 300,200", "click 310,220"}));

  // Waiting for a key to bind: the next key is it, whatever it is.
  log_.bindNext = true;
  Key(SDLK_RETURN, SDL_SCANCODE_RETURN, true);
  Key(SDLK_q, SDL_SCANCODE_Q, true);
  Key(SDLK_q, SDL_SCANCODE_Q, false);
  EXPECT_EQ(Take(), (Lines{"menu enter", "bind " + std::to_string(SDLK_q)}));
  Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true);
  Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false);
  Key(SDLK_q, SDL_SCANCODE_Q, true);
  EXPECT_EQ(Take(), (Lines{"menu back", "down 81"})) << "closed: keys are the game's again";
}

// The pads as the window updates them: SDL's own update at every event
// poll is off, and the window asks for one at each turn of its loop while
// a pad is open, else each quarter second.
class PadUpdateTest : public ControlsTest {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_TRUE(StartGamepads()) << SDL_GetError();
  }

  // One turn of the window's loop, `atMs` into the test: the pads, then
  // the events.
  void Turn(int atMs) {
    const PadPoll::Clock::time_point start{std::chrono::seconds(10)};
    controls_.pads().Update(start + std::chrono::milliseconds(atMs));
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) controls_.Handle(event, log_);
  }
};

TEST_F(PadUpdateTest, WithNoPadOpenSDLReadsNothingForAQuarterSecondAndWithOneAtEveryTurn) {
  // SDL announces a virtual pad as it is attached, whatever the updates;
  // what shows when SDL last looked is the state of a stick that is no
  // pad of the game's, kept open here.
  const int index = AttachMysteryStick(1, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr) << SDL_GetError();

  Turn(0);  // the first look
  SDL_JoystickSetVirtualButton(stick, 0, 1);
  for (int at = 17; at < 250; at += 17) {
    Turn(at);
    ASSERT_EQ(SDL_JoystickGetButton(stick, 0), 0) << "read at " << at << " ms with no pad open";
  }
  Turn(250);
  EXPECT_EQ(SDL_JoystickGetButton(stick, 0), 1) << "read a quarter second after the first look";

  PlugIn();
  SDL_JoystickSetVirtualButton(joystick_, kRawY, 1);
  Turn(251);
  SDL_JoystickSetVirtualButton(joystick_, kRawY, 0);
  Turn(252);
  EXPECT_EQ(Take(), (Lines{"down 67", "up 67"})) << "a pad open is read at every turn";

  Unplug();
  SDL_JoystickSetVirtualButton(stick, 0, 0);
  Turn(253);
  EXPECT_EQ(SDL_JoystickGetButton(stick, 0), 1) << "the pad gone, the looks are a quarter second apart again";
  Turn(502);
  EXPECT_EQ(SDL_JoystickGetButton(stick, 0), 0);
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
}

TEST(ControlsBindingsTest, ReboundKeysReachTheGameAsTheirActions) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  KeyBindings keys;
  const int32_t up[] = {SDLK_w};
  keys.Bind(Action::kUp, up, 1);
  Controls controls(keys, false);
  Log log;
  auto send = [&](SDL_Keycode sym, SDL_Scancode scancode, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scancode;
    controls.Handle(event, log);
  };
  send(SDLK_w, SDL_SCANCODE_W, true);
  send(SDLK_w, SDL_SCANCODE_W, false);
  send(SDLK_UP, SDL_SCANCODE_UP, true);  // moved off its action: no press
  send(SDLK_UP, SDL_SCANCODE_UP, false);  // but a release all the same
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  controls.Handle(lost, log);  // without autopause
  EXPECT_EQ(log.lines, (Lines{"down 38", "up 38", "up 38"}));
  EXPECT_FALSE(controls.paused());
  SDL_Quit();
}

}  // namespace
}  // namespace velmora
