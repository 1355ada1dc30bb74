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
  void PauseChanged(bool paused) override { calls.push_back(paused ? "paused" : "resumed"); }
  void ToggleFullscreen() override { calls.push_back("fullscreen"); }
  void ToggleMute() override { calls.push_back("mute"); }
  void PlayAgain() override { calls.push_back("play again"); }
  bool GameEnded() const override { return scene == kOver; }
  bool InPlay() const override { return scene == kPlay; }
  enum Scene { kTitle, kPlay, kOver } scene = kTitle;
  std::vector<std::string> calls;
};

// One input of a case: a key message (down, repeat, up), a system key, a
// pad's key, a click, or the window leaving or coming back.
struct Step {
  enum Kind { kDown, kRepeat, kUp, kSysDown, kAltDown, kSysUp, kPadDown, kPadUp, kPadPause, kClick, kLeft, kBack } kind;
  uint32_t key;
};

struct Case {
  const char* name;
  bool autopause;
  Log::Scene scene;
  std::vector<Step> steps;
  std::vector<std::string> calls;
  bool pausedAtEnd;
};

// Codes: Z 90, X 88, M 77, P 80, Pause 19, F11 122, Return 13, F10 121, Left 37.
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
};

TEST(Win32ControlsTest, EveryInputBecomesTheRightCalls) {
  for (const Case& c : kCases) {
    Controls controls(KeyBindings(), c.autopause);
    Log log;
    log.scene = c.scene;
    std::vector<bool> taken;
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::kDown: controls.KeyDown(step.key, static_cast<int32_t>(step.key), false, log); break;
        case Step::kRepeat: controls.KeyDown(step.key, static_cast<int32_t>(step.key), true, log); break;
        case Step::kUp: controls.KeyUp(step.key, static_cast<int32_t>(step.key), log); break;
        case Step::kSysDown: taken.push_back(controls.SystemKeyDown(step.key, false, false, log)); break;
        case Step::kAltDown: taken.push_back(controls.SystemKeyDown(step.key, false, true, log)); break;
        case Step::kSysUp: taken.push_back(controls.SystemKeyUp(step.key)); break;
        case Step::kPadDown: controls.PadKey(step.key, true, log); break;
        case Step::kPadUp: controls.PadKey(step.key, false, log); break;
        case Step::kPadPause: controls.PadPause(log); break;
        case Step::kClick: controls.Click(log); break;
        case Step::kLeft: controls.WindowLeft(log); break;
        case Step::kBack: controls.WindowBack(); break;
      }
    }
    EXPECT_EQ(log.calls, c.calls) << c.name;
    EXPECT_EQ(controls.paused(), c.pausedAtEnd) << c.name;
    if (std::string(c.name).rfind("F11", 0) == 0) {
      // Alt+Enter is taken, and its release once, whichever message brings
      // it; Enter without Alt and Alt+F10 go on to the system.
      EXPECT_EQ(taken, (std::vector<bool>{true, true, true, false, false, false})) << c.name;
    }
  }
}

TEST(Win32ControlsTest, BoundKeysReachTheGameAsTheirAction) {
  // The settings' [keys] up = W, Left Shift: W (87) and the left Shift
  // (160, told from the plain Shift code 16 by its side) walk up (38).
  KeyBindings keys;
  const int32_t up[] = {87, 160};
  keys.Bind(Action::kUp, up, 2);
  Controls controls(keys, true);
  Log log;
  controls.KeyDown(87, 87, false, log);
  controls.KeyUp(87, 87, log);
  controls.KeyDown(16, 160, false, log);
  controls.KeyUp(16, 160, log);
  controls.KeyDown(16, 161, false, log);  // the right Shift is only Shift
  controls.KeyUp(16, 161, log);
  controls.KeyDown(38, 38, false, log);  // the arrow no longer walks up...
  controls.KeyUp(38, 38, log);           // ...but its release is a release
  controls.KeyDown(80, 80, false, log);  // P stays the shell's
  EXPECT_EQ(log.calls, (std::vector<std::string>{"down 38", "up 38", "down 38", "up 38", "down 16", "up 16",
                                                 "up 38", "paused"}));
}

}  // namespace
}  // namespace velmora
