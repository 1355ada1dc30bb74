#include "app/shell/script_runner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/shell/replay.h"
#include "app/shell/stage_failure.h"
#include "game/game.h"
#include "testing/test_support.h"

namespace velmora {
namespace {

using Event = ScriptRunner::Event;

// The events a whole script gives, one Step at a time, until it ends or fails.
std::vector<Event> Events(ScriptRunner& runner, const std::string& name, const std::string& script) {
  std::string error;
  EXPECT_TRUE(runner.Load(testing::WriteScratchFile(name, script), error)) << error;
  EXPECT_TRUE(runner.StartGame(testing::OpenStageFile()));
  static testing::DrawLog canvas;
  EXPECT_TRUE(runner.FirstPaint(canvas));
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

// The stage file gone is given back as a value wherever a run reads it, the
// run stays failed there, and the report is the game's message with the
// program's exit code; a script's own failure is reported as before.
TEST(ScriptRunner, AnUnreadableStageIsAFailureGivenBackWhereverItIsRead) {
  enum class Gone { kNever, kBeforeStart, kAfterStart };
  enum class FailsIn { kStart, kFirstPaint, kStep };
  const std::string toPlay = "tick " + std::to_string(kOpeningTicks) + "\ndown SPACE\ntick " +
                             std::to_string(kReadyTicks + 1) + "\ntick 5\n";
  const struct {
    const char* where;
    Gone gone;
    bool inPlayAtFirstPaint;  // a game already in play reads its stage in the first paint
    std::string script;
    FailsIn failsIn;
    int64_t ticksRun;  // when it failed
    int exitCode;
  } cases[] = {
      {"the start", Gone::kBeforeStart, false, "tick\n", FailsIn::kStart, 0, kExitNoStageOrDisplay},
      {"the first paint", Gone::kAfterStart, true, "tick\n", FailsIn::kFirstPaint, 0, kExitNoStageOrDisplay},
      {"a restart", Gone::kAfterStart, false, "tick 3\nrestart\ntick\n", FailsIn::kStep, 3, kExitNoStageOrDisplay},
      {"the first play frame", Gone::kAfterStart, false, toPlay, FailsIn::kStep,
       kOpeningTicks + kReadyTicks + 1, kExitNoStageOrDisplay},
      {"no stage: an expect", Gone::kNever, false, "tick 2\nexpect scene 1\n", FailsIn::kStep, 2,
       kExitExpectFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    ScriptRunner runner;
    std::string error;
    ASSERT_TRUE(runner.Load(testing::WriteScratchFile("stage-gone.txt", c.script), error)) << error;
    const std::string stage = testing::OpenStageFile();
    if (c.gone == Gone::kBeforeStart) std::remove(stage.c_str());
    const bool started = runner.StartGame(stage);
    EXPECT_EQ(started, c.failsIn != FailsIn::kStart);
    if (c.gone == Gone::kAfterStart) std::remove(stage.c_str());
    if (c.inPlayAtFirstPaint) runner.game().scene = SCENE_PLAY;
    static testing::DrawLog canvas;
    if (started) {
      EXPECT_EQ(runner.FirstPaint(canvas), c.failsIn != FailsIn::kFirstPaint);
    }
    Event event = Event::kFailed;
    if (c.failsIn == FailsIn::kStep) {
      do {
        event = runner.Step();
      } while (event != Event::kFailed && event != Event::kEnd);
    }
    EXPECT_EQ(event, Event::kFailed);
    EXPECT_EQ(runner.ticksRun(), c.ticksRun);
    EXPECT_EQ(runner.Step(), Event::kFailed) << "a failed run goes no further";
    EXPECT_EQ(runner.ticksRun(), c.ticksRun);
    EXPECT_EQ(runner.exitCode(), c.exitCode);

    const bool stageFailed = c.gone != Gone::kNever;
    EXPECT_EQ(runner.stageUnreadable(), stageFailed);
    if (stageFailed) {
      EXPECT_EQ(runner.stageFailure().path, stage);
      EXPECT_EQ(runner.failure(), "cannot open the stage file \"" + stage + "\": No such file or directory");
    }
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int reported = ReportRunFailure(runner);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(reported, c.exitCode);
    EXPECT_EQ(out, stageFailed ? std::string(kStageFailureMessage) : std::string());
    EXPECT_EQ(err, "velmora: " + runner.failure() + "\n");
  }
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
      EXPECT_TRUE(runner.StartGame(testing::OpenStageFile()));
      static testing::DrawLog canvas;
      EXPECT_TRUE(runner.FirstPaint(canvas));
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
