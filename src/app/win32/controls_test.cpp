/*
 * Feeds scripted key messages, pad presses, clicks and window events to Controls and compares the
 * calls it makes with an expected list, in order. Log stands in for the shell and the game: it
 * records each command as text, and its scene, menu and waiting state answer the questions
 * Controls asks before it decides where an input goes. Two tables drive most of this, one of input
 * sequences and one of single presses with modifiers. Two further tests cover bound keys and keys
 * told by side. Every case starts with a new Controls and a new Log, so held keys and pauses do
 * not carry over.
 */
#include "app/win32/controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

// Writes down what the controls make of the input, one word a call.
class Log : public ControlSink {
 public:
  void KeyDown(uint32_t virtualKey) override { calls.push_back("down " + std::to_string(virtualKey)); }
  void KeyUp(uint32_t virtualKey) override { calls.push_back("up " + std::to_string(virtualKey)); }
  // Written for a change of state, not for each request: leaving the window twice is expected to
  // give a single "paused".
  void PauseChanged(bool paused) override { calls.push_back(paused ? "paused" : "resumed"); }
  void ToggleFullscreen() override { calls.push_back("fullscreen"); }
  void ToggleMute() override { calls.push_back("mute"); }
  void PlayAgain() override { calls.push_back("play again"); }
  // With kTitle both this and InPlay are false, so a title case tests neither play again nor the
  // pad's Start as a pause key.
  bool GameEnded() const override { return scene == kOver; }
  bool InPlay() const override { return scene == kPlay; }
  bool MenuOpen() const override { return menu; }
  // The menu flag must change here, during the call. Controls keeps no flag of its own but asks
  // MenuOpen at each press, so the next key after Escape goes to the menu because of this line.
  void OpenMenu() override {
    calls.push_back("menu");
    menu = true;
  }
  void MenuPress(MenuKey key) override {
    // Indexed by the value of MenuKey, so the words must stay in the order of that enum; a new or
    // moved enumerator needs the same change here.
    static const char* const kNames[] = {"up", "down", "left", "right", "enter", "back"};
    calls.push_back(std::string("menu ") + kNames[static_cast<int>(key)]);
    // Back closes the menu at once, as the cases need: after Escape and Backspace, X is a game key
    // again and gives "down 88".
    if (key == MenuKey::kBack) menu = false;
  }
  bool MenuWaitsForKey() const override { return waits; }
  void MenuKeyForAction(int32_t key) override {
    calls.push_back("bind " + std::to_string(key));
    // One wait takes one key. Without this reset the following keys would be reported as bindings
    // too, and not as steps through the menu.
    waits = false;
  }
  void MenuPointer(int32_t x, int32_t y, bool click) override {
    calls.push_back((click ? "click " : "point ") + std::to_string(x) + "," + std::to_string(y));
  }
  // Set before the first input and not changed by any call, so "play again" leaves the scene at
  // kOver and a second key can ask for it again in the same case.
  enum Scene { kTitle, kPlay, kOver } scene = kTitle;
  bool menu = false;
  // Opening the menu does not set this; a test sets it by hand, after the Escape that opens the
  // menu.
  bool waits = false;  // the menu waits for a key to bind
  std::vector<std::string> calls;
};

// One input of a case: a key message (down, repeat, up), a system key, a
// pad's key, a click (left, or right) or the pointer moved at (key, 7), or
// the window leaving or coming back; or the menu starting to wait for a key.
struct Step {
  // kSysDown and kAltDown are both system key-downs and differ in the Alt flag: Enter gives
  // fullscreen with kAltDown and is refused with kSysDown.
  enum Kind {
    kDown, kRepeat, kUp, kSysDown, kAltDown, kSysUp, kPadDown, kPadUp, kPadPause, kClick, kRightClick, kMove, kLeft,
    kBack, kWait
  } kind;
  // A virtual-key code for keys and pads, the x coordinate for clicks and moves, and an unused 0
  // for the window, wait and pad pause steps.
  uint32_t key;
};

// The calls must match in full, so an input that should be swallowed is tested by its absence.
// Take Left down, window left, Left up, window back, then Z down, repeat, up, down. The release
// passes during the pause, giving "up 37"; the first Z gives "resumed" and is marked as taken, so
// its repeat and release vanish; the second Z gives "down 90".
struct Case {
  const char* name;
  bool autopause;
  Log::Scene scene;
  std::vector<Step> steps;
  std::vector<std::string> calls;
  bool pausedAtEnd;
};

// Codes: Z 90, X 88, M 77, P 80, Pause 19, F11 122, Return 13, F10 121, Left 37,
// Up 38, Down 40, Escape 27, Backspace 8, W 87, D 68, Shift 16 (its left key 160).
const Case kCases[] = {
    {"keys, their repeats and releases reach the game",
     true,
     Log::kTitle,
     {{Step::kDown, 90}, {Step::kRepeat, 90}, {Step::kUp, 90}, {Step::kDown, 37}, {Step::kUp, 37}},
     {"down 90", "down 90", "up 90", "down 37", "up 37"},
     false},
    {"P pauses and resumes; its repeats and release are the shell's",
     true,
     Log::kTitle,
     {{Step::kDown, 80}, {Step::kRepeat, 80}, {Step::kUp, 80}, {Step::kDown, 80}, {Step::kUp, 80}},
     {"paused", "resumed"},
     false},
    {"while paused key-downs are held back and releases pass",
     true,
     Log::kTitle,
     {{Step::kDown, 19}, {Step::kUp, 19}, {Step::kDown, 88}, {Step::kRepeat, 88}, {Step::kUp, 88},
      {Step::kPadDown, 90}, {Step::kPadUp, 90}, {Step::kDown, 19}, {Step::kDown, 88}},
     {"paused", "up 88", "up 90", "resumed", "down 88"},
     false},
    {"F11 and Alt+Enter switch fullscreen, other system keys are the system's",
     true,
     Log::kTitle,
     {{Step::kDown, 122}, {Step::kRepeat, 122}, {Step::kUp, 122}, {Step::kAltDown, 13}, {Step::kUp, 13},
      {Step::kAltDown, 13}, {Step::kSysUp, 13}, {Step::kSysUp, 13}, {Step::kSysDown, 13}, {Step::kAltDown, 121},
      {Step::kUp, 13}},
     {"fullscreen", "fullscreen", "fullscreen", "up 13"},
     false},
    {"M mutes and unmutes, paused too; its repeats and release are the shell's",
     true,
     Log::kPlay,
     {{Step::kDown, 77}, {Step::kRepeat, 77}, {Step::kUp, 77}, {Step::kDown, 80}, {Step::kUp, 80},
      {Step::kDown, 77}, {Step::kUp, 77}, {Step::kDown, 80}, {Step::kDown, 90}},
     {"mute", "paused", "mute", "resumed", "down 90"},
     false},
    {"leaving pauses; the first press back ends it and is not the game's",
     true,
     Log::kTitle,
     {{Step::kDown, 37}, {Step::kLeft, 0}, {Step::kUp, 37}, {Step::kBack, 0}, {Step::kDown, 90},
      {Step::kRepeat, 90}, {Step::kUp, 90}, {Step::kDown, 90}},
     {"down 37", "paused", "up 37", "resumed", "down 90"},
     false},
    {"a click in the window ends the pause it made by itself",
     true,
     Log::kTitle,
     {{Step::kLeft, 0}, {Step::kClick, 0}, {Step::kDown, 88}},
     {"paused", "resumed", "down 88"},
     false},
    {"a click does not end the player's pause",
     true,
     Log::kTitle,
     {{Step::kDown, 80}, {Step::kClick, 0}, {Step::kDown, 88}},
     {"paused"},
     true},
    {"a pad's press ends the window's pause and is swallowed; its pause combination toggles",
     true,
     Log::kTitle,
     {{Step::kLeft, 0}, {Step::kPadDown, 90}, {Step::kPadUp, 90}, {Step::kPadPause, 0}, {Step::kPadDown, 88},
      {Step::kPadPause, 0}, {Step::kPadDown, 88}},
     {"paused", "resumed", "up 90", "paused", "resumed", "down 88"},
     false},
    {"with autopause off the window plays on when left",
     false,
     Log::kTitle,
     {{Step::kLeft, 0}, {Step::kDown, 90}, {Step::kBack, 0}, {Step::kDown, 88}},
     {"down 90", "down 88"},
     false},
    {"left twice, paused once",
     true,
     Log::kTitle,
     {{Step::kLeft, 0}, {Step::kLeft, 0}, {Step::kDown, 88}, {Step::kBack, 0}, {Step::kDown, 88}},
     {"paused", "resumed"},
     false},
    {"at game over Space and Enter play again, and their releases are the shell's",
     true,
     Log::kOver,
     {{Step::kDown, 32}, {Step::kRepeat, 32}, {Step::kUp, 32}, {Step::kDown, 13}, {Step::kUp, 13},
      {Step::kDown, 90}, {Step::kUp, 90}},
     {"play again", "play again", "down 90", "up 90"},
     false},
    {"in play Space and Enter are the game's keys",
     true,
     Log::kPlay,
     {{Step::kDown, 32}, {Step::kUp, 32}, {Step::kDown, 13}},
     {"down 32", "up 32", "down 13"},
     false},
    {"paused at game over Space is held back, not a new game",
     true,
     Log::kOver,
     {{Step::kDown, 80}, {Step::kDown, 32}, {Step::kUp, 32}},
     {"paused", "up 32"},
     true},
    {"a pad's Start alone pauses in play and resumes; its A and Start play again at the end",
     true,
     Log::kPlay,
     {{Step::kPadDown, 32}, {Step::kPadDown, 90}, {Step::kPadDown, 32}, {Step::kPadDown, 90}},
     {"paused", "resumed", "down 90"},
     false},
    {"a pad's A or Start at game over plays again",
     true,
     Log::kOver,
     {{Step::kPadDown, 90}, {Step::kPadDown, 32}},
     {"play again", "play again"},
     false},
    {"Escape opens the menu: keys walk it, none reaches the game, P and M are the menu's, releases are taken",
     true,
     Log::kPlay,
     {{Step::kDown, 27}, {Step::kRepeat, 27}, {Step::kUp, 27}, {Step::kDown, 40}, {Step::kRepeat, 40},
      {Step::kUp, 40}, {Step::kDown, 87}, {Step::kDown, 68}, {Step::kDown, 90}, {Step::kDown, 80}, {Step::kDown, 77},
      {Step::kDown, 13}, {Step::kDown, 122}, {Step::kDown, 8}, {Step::kDown, 88}, {Step::kUp, 88}},
     {"menu", "menu down", "menu up", "menu right", "menu enter", "fullscreen", "menu back", "down 88", "up 88"},
     false},
    {"a key the game held before the menu opened is let go to the game",
     true,
     Log::kPlay,
     {{Step::kDown, 37}, {Step::kDown, 27}, {Step::kUp, 37}},
     {"down 37", "menu", "up 37"},
     false},
    {"the key awaited for an action goes to the menu, the shell's too; a pad gives the wait up",
     true,
     Log::kPlay,
     {{Step::kDown, 27}, {Step::kWait, 0}, {Step::kDown, 87}, {Step::kWait, 0}, {Step::kDown, 80},
      {Step::kWait, 0}, {Step::kPadDown, 88}, {Step::kWait, 0}, {Step::kPadDown, 90}},
     {"menu", "bind 87", "bind 80", "bind 27"},
     false},
    {"pads walk the menu and choose; their pause combination and releases do not reach it",
     true,
     Log::kPlay,
     {{Step::kDown, 27}, {Step::kPadDown, 38}, {Step::kPadDown, 90}, {Step::kPadPause, 0}, {Step::kPadUp, 38},
      {Step::kPadDown, 67}, {Step::kPadDown, 32}, {Step::kPadDown, 88}},
     {"menu", "menu up", "menu enter", "up 38", "menu back", "down 88"},
     false},
    {"the pointer points and a left click chooses only while the menu is open",
     true,
     Log::kPlay,
     {{Step::kMove, 5}, {Step::kClick, 5}, {Step::kDown, 27}, {Step::kMove, 6}, {Step::kRightClick, 6},
      {Step::kClick, 9}},
     {"menu", "point 6,7", "click 9,7"},
     false},
    {"Escape after the window's own pause opens the menu and ends that pause",
     true,
     Log::kPlay,
     {{Step::kLeft, 0}, {Step::kDown, 27}, {Step::kDown, 8}, {Step::kDown, 88}},
     {"paused", "menu", "menu back", "down 88"},
     false},
};

TEST(Win32ControlsTest, EveryInputBecomesTheRightCalls) {
  for (const Case& c : kCases) {
    // Built anew for each case, because several sequences end with a key still held or with the
    // game paused.
    Controls controls(KeyBindings(), c.autopause);
    Log log;
    log.scene = c.scene;
    // The answers of the system key calls, in step order; they say whether Windows still has to
    // handle the message, which the log cannot show.
    std::vector<bool> taken;
    for (const Step& step : c.steps) {
      switch (step.kind) {
        // The sided code equals the plain one here, which holds for every key but Shift, Ctrl and
        // Alt; the tests further down pass different codes.
        case Step::kDown: controls.KeyDown(step.key, static_cast<int32_t>(step.key), false, false, false, log); break;
        case Step::kRepeat: controls.KeyDown(step.key, static_cast<int32_t>(step.key), true, false, false, log); break;
        case Step::kUp: controls.KeyUp(step.key, static_cast<int32_t>(step.key), log); break;
        case Step::kSysDown: taken.push_back(controls.SystemKeyDown(step.key, false, false, false, log)); break;
        case Step::kAltDown: taken.push_back(controls.SystemKeyDown(step.key, false, true, false, log)); break;
        case Step::kSysUp: taken.push_back(controls.SystemKeyUp(step.key)); break;
        // The returned flag is not kept. Whether the press reached the game shows in the log, as
        // "down" or as the shell's own call.
        case Step::kPadDown: controls.PadKey(step.key, true, log); break;
        case Step::kPadUp: controls.PadKey(step.key, false, log); break;
        case Step::kPadPause: controls.PadPause(log); break;
        case Step::kClick: controls.Click(static_cast<int32_t>(step.key), 7, true, log); break;
        case Step::kRightClick: controls.Click(static_cast<int32_t>(step.key), 7, false, log); break;
        case Step::kMove: controls.PointerMoved(static_cast<int32_t>(step.key), 7, log); break;
        // Changes the sink and not the controls. With it set, W gives "bind 87" instead of "menu
        // up", P gives "bind 80" instead of a pause, and the pad's X is told as Escape, "bind 27".
        case Step::kWait: log.waits = true; break;
        case Step::kLeft: controls.WindowLeft(log); break;
        case Step::kBack: controls.WindowBack(); break;
      }
    }
    EXPECT_EQ(log.calls, c.calls) << c.name;
    EXPECT_EQ(controls.paused(), c.pausedAtEnd) << c.name;
    // Picks the case by the start of its name, so the name in the table and this prefix must
    // change together, or the check below no longer runs.
    if (std::string(c.name).rfind("F11", 0) == 0) {
      // Alt+Enter is taken, and its release once, whichever message brings
      // it; Enter without Alt and Alt+F10 go on to the system.
      EXPECT_EQ(taken, (std::vector<bool>{true, true, true, false, false, false})) << c.name;
    }
  }
}

// A press with Control or Alt held, by the message Windows sends for it:
// WM_KEYDOWN with Control (Control+Alt too, which is AltGr), WM_SYSKEYDOWN
// with Alt alone; then the key's release. What the shell makes of it is the
// rule of every window: only a plain M mutes, P pauses and F11 or Alt+Enter
// fill the screen however they come, and Space or Enter with a modifier is
// no new game.
TEST(Win32ControlsTest, KeysWithModifiersAreTheShellsOnlyByTheSharedRule) {
  struct Row {
    const char* name;
    uint32_t key;
    bool alt, control;
    Log::Scene scene;
    std::vector<std::string> calls;
    // Read for rows with Alt and no Control; the other rows go through KeyDown, which returns
    // nothing.
    bool systemKeyTaken;  // for the WM_SYSKEYDOWN rows
  };
  const Row rows[] = {
      {"Control+M is the game's M", 77, false, true, Log::kPlay, {"down 77", "up 77"}, false},
      {"AltGr+M is the game's M", 77, true, true, Log::kPlay, {"down 77", "up 77"}, false},
      {"Alt+M is the system's", 77, true, false, Log::kPlay, {}, false},
      {"Control+P pauses", 80, false, true, Log::kPlay, {"paused"}, false},
      {"Alt+P pauses", 80, true, false, Log::kPlay, {"paused"}, true},
      {"Alt+Pause pauses", 19, true, false, Log::kPlay, {"paused"}, true},
      {"Control+F11 fills the screen", 122, false, true, Log::kPlay, {"fullscreen"}, false},
      {"Alt+F11 fills the screen", 122, true, false, Log::kPlay, {"fullscreen"}, true},
      {"AltGr+Enter fills the screen, at game over too", 13, true, true, Log::kOver, {"fullscreen"}, false},
      {"Control+Space at game over is the game's Space", 32, false, true, Log::kOver, {"down 32", "up 32"}, false},
      {"Control+Enter at game over is the game's Enter", 13, false, true, Log::kOver, {"down 13", "up 13"}, false},
      {"Alt+Space at game over is the system's", 32, true, false, Log::kOver, {}, false},
      {"Alt+F4 is the system's", 115, true, false, Log::kPlay, {}, false},
  };
  for (const Row& row : rows) {
    Controls controls(KeyBindings(), true);
    Log log;
    log.scene = row.scene;
    const int32_t sided = static_cast<int32_t>(row.key);
    // Control held with Alt sends the press down the other branch, since AltGr arrives as a plain
    // key message.
    if (row.alt && !row.control) {
      EXPECT_EQ(controls.SystemKeyDown(row.key, false, true, false, log), row.systemKeyTaken) << row.name;
      // Alt let go first: the key's release comes as WM_KEYUP, and is the
      // shell's only if its press was.
      if (row.systemKeyTaken) {
        // Adds nothing to the log when the press was marked as taken: Alt+P must leave "paused"
        // alone, with no "up 80" after it.
        controls.KeyUp(row.key, sided, log);
      } else {
        EXPECT_FALSE(controls.SystemKeyUp(row.key)) << row.name;
      }
    } else {
      controls.KeyDown(row.key, sided, false, row.alt, row.control, log);
      // Tells the two outcomes apart: Control+P leaves just "paused", while Control+M, which is
      // the game's, gives "down 77" and then "up 77".
      controls.KeyUp(row.key, sided, log);
    }
    EXPECT_EQ(log.calls, row.calls) << row.name;
  }
}

TEST(Win32ControlsTest, BoundKeysReachTheGameAsTheirAction) {
  // The settings' [keys] up = W, Left Shift: W (87) and the left Shift
  // (160, told from the plain Shift code 16 by its side) walk up (38).
  KeyBindings keys;
  const int32_t up[] = {87, 160};
  // Must come before the constructor below, since Controls keeps its own copy of the bindings. The
  // 2 is the number of codes in the array.
  keys.Bind(Action::kUp, up, 2);
  Controls controls(keys, true);
  Log log;
  controls.KeyDown(87, 87, false, false, false, log);
  controls.KeyUp(87, 87, log);
  // Windows sends 16 for either Shift, so the binding is found by the sided 160, while the mark
  // for taken keys goes by 16.
  controls.KeyDown(16, 160, false, false, false, log);
  controls.KeyUp(16, 160, log);
  controls.KeyDown(16, 161, false, false, false, log);  // the right Shift is only Shift
  controls.KeyUp(16, 161, log);
  // The arrow now translates to no key, so its press is dropped; KeyUp then falls back to the
  // plain code and sends "up 38".
  controls.KeyDown(38, 38, false, false, false, log);  // the arrow no longer walks up...
  controls.KeyUp(38, 38, log);           // ...but its release is a release
  // Shell keys are looked up before the bindings, so P pauses whatever is bound.
  controls.KeyDown(80, 80, false, false, false, log);  // P stays the shell's
  EXPECT_EQ(log.calls, (std::vector<std::string>{"down 38", "up 38", "down 38", "up 38", "down 16", "up 16",
                                                 "up 38", "paused"}));
}

TEST(Win32ControlsTest, TheKeyAwaitedForAnActionIsToldBySide) {
  Controls controls(KeyBindings(), true);
  Log log;
  controls.KeyDown(27, 27, false, false, false, log);
  log.waits = true;
  // The menu must receive 160 and not 16, or a binding made here could not tell the left Shift
  // from the right.
  controls.KeyDown(16, 160, false, false, false, log);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"menu", "bind 160"}));
}

}  // namespace
}  // namespace velmora
