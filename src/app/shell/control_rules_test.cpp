/*
 * Runs short scripts of inputs through ControlRules and compares the sink calls they cause with an
 * expected list. Log is both the recorder and the scene: its flags answer what the rules ask about
 * play and the menu, and its OpenMenu changes one of them, so later inputs in a script meet an
 * open menu. Each case starts with a new Log and new rules, so no pause carries over.
 */
#include "app/shell/control_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/keys.h"

namespace velmora {
namespace {

// Writes down the calls the rules make, one word a call. The rules never
// send the game a key, fullscreen, mute or a new game: the platform's
// controls do, so any of those is a fault here.
class Log : public ControlSink {
 public:
  void KeyDown(uint32_t) override { calls.push_back("a key down?"); }
  void KeyUp(uint32_t) override { calls.push_back("a key up?"); }
  void ToggleFullscreen() override { calls.push_back("fullscreen?"); }
  void ToggleMute() override { calls.push_back("mute?"); }
  void PlayAgain() override { calls.push_back("a new game?"); }
  void PauseChanged(bool paused) override { calls.push_back(paused ? "paused" : "resumed"); }
  bool GameEnded() const override { return false; }
  bool InPlay() const override { return inPlay; }
  bool MenuOpen() const override { return menu; }
  // Opens the menu for real, so that the clicks, pointer moves and lost pads after it are judged
  // with MenuOpen true.
  void OpenMenu() override {
    calls.push_back("menu");
    menu = true;
  }
  // Writes the enumerator's number, so the expected "menu key 0" and "menu key 5" depend on the
  // order of MenuKey.
  void MenuPress(MenuKey key) override { calls.push_back("menu key " + std::to_string(static_cast<int>(key))); }
  // A fixed answer for the whole case, whether or not the menu is open yet.
  bool MenuWaitsForKey() const override { return waits; }
  void MenuKeyForAction(int32_t key) override { calls.push_back("bind " + std::to_string(key)); }
  void MenuPointer(int32_t x, int32_t y, bool click) override {
    calls.push_back((click ? "click " : "point ") + std::to_string(x) + "," + std::to_string(y));
  }
  bool inPlay = true;
  bool menu = false;
  bool waits = false;
  std::vector<std::string> calls;
};

// One input: the pause keys, the window leaving or back, a pad unplugged,
// Escape, a left or right click at (1, 2), the pointer at (3, 4), a pad's
// press in the menu, a press that may end the window's own pause.
enum class Input { kToggle, kLeft, kBack, kPadLost, kEscape, kClick, kRightClick, kPoint, kPadUp, kPadBack, kPress };

// One script with its starting scene. `calls` must match in full and in order, so an extra call
// fails the case as a missing one does.
struct Case {
  const char* name;
  bool autopause;
  bool inPlay;
  bool waits;  // the menu waits for a key to bind
  std::vector<Input> inputs;
  std::vector<std::string> calls;
  bool pausedAtEnd;
};

// Two clicks after kLeft give only "paused", "resumed": the first click marks the window as back
// and ends the pause, and the second finds neither a pause nor a menu. A kPress calls EndsPause
// alone, so after kLeft it needs a kBack before it works. A lost pad pauses even with autopause
// off, and its pause ends at a press with no kBack; the second kPadLost adds no call because the
// game is already paused. After Escape a kPadLost does nothing, since the menu is open.
const Case kCases[] = {
    {"the pause keys pause and resume", true, true, false, {Input::kToggle, Input::kToggle}, {"paused", "resumed"},
     false},
    {"a window away pauses by itself; a click once it is back only resumes", true, true, false,
     {Input::kLeft, Input::kClick, Input::kClick}, {"paused", "resumed"}, false},
    {"without autopause a window away goes on", false, true, false, {Input::kLeft, Input::kClick}, {}, false},
    {"a press while still away ends nothing; once back it ends the pause and is only that", true, true, false,
     {Input::kLeft, Input::kPress, Input::kBack, Input::kPress, Input::kPress}, {"paused", "resumed"}, false},
    {"a click ends no pause of the player's", true, true, false, {Input::kToggle, Input::kClick, Input::kRightClick},
     {"paused"}, true},
    {"the pause keys end the window's own pause too", true, true, false, {Input::kLeft, Input::kToggle},
     {"paused", "resumed"}, false},
    {"a pad unplugged in play pauses until a press", false, true, false,
     {Input::kPadLost, Input::kPadLost, Input::kPress}, {"paused", "resumed"}, false},
    {"a pad unplugged outside play pauses nothing", true, false, false, {Input::kPadLost}, {}, false},
    {"Escape opens the menu, which holds the game in place of the window's pause", true, true, false,
     {Input::kLeft, Input::kEscape, Input::kPadLost}, {"paused", "menu"}, false},
    {"in the menu a left click chooses and the pointer points", true, true, false,
     {Input::kEscape, Input::kClick, Input::kRightClick, Input::kPoint}, {"menu", "click 1,2", "point 3,4"}, false},
    {"the menu closed, the pointer is no one's", true, true, false, {Input::kPoint, Input::kRightClick}, {}, false},
    {"a pad walks the menu", true, true, false, {Input::kEscape, Input::kPadUp, Input::kPadBack},
     {"menu", "menu key 0", "menu key 5"}, false},
    {"while the menu waits for a key a pad's Back gives the wait up as Escape", true, true, true,
     {Input::kEscape, Input::kPadUp, Input::kPadBack}, {"menu", "bind 27"}, false},
};

TEST(ControlRules, EveryInputBecomesTheRightCalls) {
  for (const Case& c : kCases) {
    Log log;
    log.inPlay = c.inPlay;
    log.waits = c.waits;
    // Built after the flags are set and anew for each case, with the case's own autopause.
    ControlRules rules(c.autopause);
    for (Input input : c.inputs) {
      switch (input) {
        case Input::kToggle: rules.TogglePause(log); break;
        case Input::kLeft: rules.WindowLeft(log); break;
        case Input::kBack: rules.WindowBack(); break;
        case Input::kPadLost: rules.PadLost(log); break;
        case Input::kEscape: rules.OpenMenu(log); break;
        case Input::kClick: rules.Click(1, 2, true, log); break;
        case Input::kRightClick: rules.Click(1, 2, false, log); break;
        case Input::kPoint: rules.PointerMoved(3, 4, log); break;
        // The pad's buttons arrive as the keys they stand for: kUp must come out as menu key 0,
        // and kSpace as 5, the menu's Back. The Escape passed along is what "bind 27" shows when
        // the menu is waiting.
        case Input::kPadUp: rules.PadInMenu(key::kUp, static_cast<int32_t>(key::kEscape), log); break;
        case Input::kPadBack: rules.PadInMenu(key::kSpace, static_cast<int32_t>(key::kEscape), log); break;
        case Input::kPress: rules.EndsPause(log); break;
      }
    }
    EXPECT_EQ(log.calls, c.calls) << c.name;
    EXPECT_EQ(rules.paused(), c.pausedAtEnd) << c.name;
  }
}

}  // namespace
}  // namespace velmora
