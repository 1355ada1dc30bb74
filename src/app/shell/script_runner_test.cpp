#include "app/shell/script_runner.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/game.h"
#include "testing/test_support.h"

namespace velmora {
namespace {

using Event = ScriptRunner::Event;

// The events a whole script gives, one Step at a time, until it ends or fails.
std::vector<Event> Events(ScriptRunner& runner, const std::string& name, const std::string& script) {
  std::string error;
  EXPECT_TRUE(runner.Load(testing::WriteScratchFile(name, script), error)) << error;
  runner.StartGame(testing::OpenStageFile());
  static testing::DrawLog canvas;
  runner.FirstPaint(canvas);
  std::vector<Event> events;
  for (;;) {
    events.push_back(runner.Step());
    if (events.back() == Event::kEnd || events.back() == Event::kFailed) return events;
  }
}

TEST(ScriptRunner, StepsOneGameEventAtATime) {
  ScriptRunner runner;
  // Counted commands come apart into single events; the others run on the
  // way to the next one.
  const std::vector<Event> events =
      Events(runner, "steps.txt", "clock 5\ntick 2\ndown SPACE\npaint\nup SPACE\ntimer 2\ntick\nstate\n");
  const std::vector<Event> expected = {Event::kTick,  Event::kTick,  Event::kPaint, Event::kTimer,
                                       Event::kTimer, Event::kTick,  Event::kEnd};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(runner.totalTicks(), 5);
  EXPECT_EQ(runner.ticksRun(), 5);
  EXPECT_EQ(runner.paintsRun(), 4);
  EXPECT_EQ(runner.game().openingCount, 5);
  EXPECT_EQ(runner.exitCode(), 0);
}

TEST(ScriptRunner, RestartIsANewGameShownAsAPaint) {
  ScriptRunner runner;
  // Into play with a shot thrown, then a new game: the checks after it see
  // the fields a start gives.
  const std::vector<Event> events = Events(runner, "restart.txt",
                                           "tick 70\ndown SPACE\ntick 72\ndown X\n"
                                           "expect scene 1\nexpect player.shotStock 14\n"
                                           "restart\nexpect scene 5\nexpect openingCount 0\n"
                                           "expect player.shotStock 15\nexpect status.lives 3\ntick\n");
  EXPECT_EQ(events.size(), 145u);
  EXPECT_EQ(events[142], Event::kPaint);
  EXPECT_EQ(events.back(), Event::kEnd);
  EXPECT_EQ(runner.exitCode(), 0) << runner.failure();
  EXPECT_EQ(runner.game().openingCount, 1);
  EXPECT_EQ(runner.ticksRun(), 143);
}

TEST(ScriptRunner, AFailedExpectStopsTheScriptThere) {
  ScriptRunner runner;
  const std::vector<Event> events =
      Events(runner, "fails.txt", "tick 3\nexpect openingCount 3\nexpect scene 1\ntick 4\n");
  EXPECT_EQ(events, (std::vector<Event>{Event::kTick, Event::kTick, Event::kTick, Event::kFailed}));
  EXPECT_EQ(runner.exitCode(), kExitExpectFailed);
  EXPECT_NE(runner.failure().find("fails.txt:3: expect scene 1 failed: the state holds 5"), std::string::npos)
      << runner.failure();
  EXPECT_EQ(runner.failureInFile(), "line 3: expect scene 1 failed: the state holds 5");
  EXPECT_EQ(runner.Step(), Event::kFailed) << "a failed script runs no further";
  EXPECT_EQ(runner.ticksRun(), 3);
  EXPECT_EQ(runner.totalTicks(), 7);
}

TEST(ScriptRunner, AnInvalidScriptIsRefusedWhole) {
  ScriptRunner runner;
  std::string error;
  EXPECT_FALSE(runner.Load(testing::WriteScratchFile("bad.txt", "tick\nstate\nwalk\n"), error));
  EXPECT_NE(error.find("bad.txt:3: unknown command 'walk'"), std::string::npos) << error;
  EXPECT_EQ(runner.exitCode(), kExitScriptError);
}

// A script played from a copy (a web page's, of a script it fetched) is
// named in every message as where it came from, not as the copy's path.
TEST(ScriptRunner, AGivenNameStandsForTheCopysPathInEveryMessage) {
  const struct {
    const char* script;
    const char* message;  // at load, or else at the failed step
  } cases[] = {
      {"tick\nwalk\n", "from/there.txt:2: unknown command 'walk'"},
      {"expect nosuch 1\n", "from/there.txt:1: no field 'nosuch' in the state"},
      {"tick 3\nexpect scene 1\n", "from/there.txt:2: expect scene 1 failed: the state holds 5"},
  };
  for (const auto& c : cases) {
    ScriptRunner runner;
    std::string error;
    const std::string copy = testing::WriteScratchFile("copy.txt", c.script);
    if (runner.Load(copy, error, "from/there.txt")) {
      runner.StartGame(testing::OpenStageFile());
      static testing::DrawLog canvas;
      runner.FirstPaint(canvas);
      Event event;
      do {
        event = runner.Step();
      } while (event != Event::kFailed && event != Event::kEnd);
      error = runner.failure();
    }
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.script << " gave " << error;
    EXPECT_EQ(error.find("copy.txt"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace velmora
