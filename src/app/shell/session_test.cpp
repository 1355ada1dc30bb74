#include "app/shell/session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/shell/script_runner.h"
#include "game/game.h"
#include "game/state_line.h"
#include "testing/test_support.h"

namespace velmora {
namespace {

using Result = Session::Result;

// A session on an open stage, recorded to a scratch file, drawing into a
// log; the first paint has come, as every shell gives it.
class SessionTest : public ::testing::Test {
 protected:
  SessionTest() : recordPath(testing::ScratchDir() + "/" + NextName()) {
    std::string error;
    EXPECT_TRUE(session.Record(recordPath, error)) << error;
    EXPECT_EQ(session.Start(stagePath), Result::kDone);
    EXPECT_EQ(session.Paint(canvas), Result::kPainted);
  }

  static std::string NextName() {
    static int serial = 0;
    return "session-" + std::to_string(++serial) + ".txt";
  }

  // What the recording holds now, without the comment line the recorder
  // opens with.
  std::string Recorded() {
    session.Flush();
    std::ifstream in(recordPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    return all.substr(all.find('\n') + 1);
  }

  std::string stagePath = testing::OpenStageFile();
  std::string recordPath;
  Session session{Session::Clock::kSet};
  testing::DrawLog canvas;
};

TEST_F(SessionTest, TicksPaintsAndKeysAreWrittenAsTheyCame) {
  EXPECT_EQ(Recorded(), "") << "the first paint is the one a replay begins with";

  session.SetClock(100);
  EXPECT_EQ(session.Tick(canvas, true), Result::kPainted);
  EXPECT_EQ(session.Tick(canvas, true), Result::kPainted);
  canvas.clear();
  EXPECT_EQ(session.Tick(canvas, false), Result::kDone);
  EXPECT_TRUE(canvas.calls.empty()) << "a tick the window cannot show is not painted";
  EXPECT_EQ(session.Paint(canvas), Result::kPainted);
  session.KeyDown(VK_Z_KEY);
  session.KeyUp(VK_LEFT_KEY);
  session.SetClock(101);
  session.Tick(canvas, true);
  session.Tick(canvas, true);
  session.SetClock(100);
  session.Tick(canvas, false);

  EXPECT_EQ(Recorded(),
            "clock 100\ntick 2\ntimer 1\npaint 1\ndown Z\nup LEFT\n"
            "clock 101\ntick 2\nclock 100\ntimer 1\n");
  EXPECT_EQ(session.game().openingCount, 6);
  EXPECT_EQ(session.game().player.action, ACT_SWORD);
}

TEST_F(SessionTest, ATickWaitsForItsPaintOrTheNextEvent) {
  // As a window whose paint arrives as a message of its own drives it.
  session.SetClock(5);
  EXPECT_TRUE(session.Timer());
  session.SetClock(6);
  EXPECT_EQ(Recorded(), "") << "not yet known whether a paint follows";
  EXPECT_EQ(session.Paint(canvas), Result::kPainted);
  EXPECT_EQ(Recorded(), "clock 5\ntick 1\n") << "the second the tick read, not the clock's now";

  session.Timer();
  session.Timer();                // closes the first without a paint
  session.KeyDown(VK_X_KEY);      // closes the second
  session.Timer();
  session.KeyUp(VK_X_KEY);
  session.Timer();
  session.Finish();               // the window is gone before the last paint
  session.Finish();
  EXPECT_EQ(Recorded(), "clock 5\ntick 1\nclock 6\ntimer 2\ndown X\ntimer 1\nup X\ntimer 1\n");
  EXPECT_EQ(session.game().openingCount, 5);
}

TEST(SessionStageTest, AnUnreadableStageIsReportedToTheShell) {
  Session session(Session::Clock::kSet);
  const std::string absent = testing::ScratchDir() + "/no-stage.txt";
  EXPECT_EQ(session.Start(absent), Result::kStageUnreadable);
  EXPECT_EQ(session.stageFailure().path, absent);
  EXPECT_EQ(session.stageFailure().reason, "No such file or directory");
}

TEST_F(SessionTest, AStageGoneByTheFirstPlayFrameEndsThatPaintUnwritten) {
  for (int i = 0; i < kOpeningTicks; ++i) session.Tick(canvas, true);
  session.KeyDown(VK_SPACE_KEY);
  for (int i = 0; i < kReadyTicks; ++i) session.Tick(canvas, true);
  ASSERT_EQ(session.game().scene, SCENE_PLAY);
  const std::string before = Recorded();
  std::remove(stagePath.c_str());

  EXPECT_EQ(session.Tick(canvas, true), Result::kStageUnreadable);
  EXPECT_EQ(session.stageFailure().path, stagePath);
  EXPECT_EQ(Recorded(), before);
}

// Play again: the game after Restart is the one a new program starts with,
// the stage read again, and the recording's `restart` replays to it.
TEST_F(SessionTest, RestartGivesTheStateOfANewSessionAndIsRecorded) {
  session.SetClock(7);
  for (int i = 0; i < kOpeningTicks; ++i) session.Tick(canvas, true);
  session.KeyDown(VK_SPACE_KEY);
  for (int i = 0; i < kReadyTicks + 3; ++i) session.Tick(canvas, true);
  session.KeyDown(VK_X_KEY);
  session.KeyDown(VK_C_KEY);
  session.Tick(canvas, true);
  ASSERT_EQ(session.game().scene, SCENE_PLAY);
  ASSERT_EQ(session.game().player.shotStock, 14);
  ASSERT_EQ(session.game().player.bombStock, 4);

  // The stage on disk changed meanwhile: the new game reads it again.
  const std::string changed = testing::OpenStageFile({{5, 5, 3}});
  ASSERT_EQ(std::rename(changed.c_str(), stagePath.c_str()), 0);
  session.Timer();  // left open: the restart writes it as a tick without a paint
  canvas.clear();
  EXPECT_EQ(session.Restart(canvas), Result::kPainted);
  EXPECT_FALSE(canvas.calls.empty()) << "a new game shows its first frame";

  Session fresh(Session::Clock::kSet);
  ASSERT_EQ(fresh.Start(stagePath), Result::kDone);
  testing::DrawLog freshCanvas;
  ASSERT_EQ(fresh.Paint(freshCanvas), Result::kPainted);
  EXPECT_EQ(StateLine(session.game()), StateLine(fresh.game()));
  EXPECT_EQ(session.game().map.cells[5 * 20 + 5], 3);
  EXPECT_EQ(session.game().scene, SCENE_OPENING);
  EXPECT_EQ(session.game().player.shotStock, 15);

  // The clock stays: the next tick in the same second writes no clock line.
  session.Tick(canvas, true);
  const std::string recorded = Recorded();
  const std::string tail = "down X\ndown C\ntick 1\ntimer 1\nrestart\ntick 1\n";
  ASSERT_GE(recorded.size(), tail.size());
  EXPECT_EQ(recorded.substr(recorded.size() - tail.size()), tail) << recorded;

  ScriptRunner replay;
  std::string error;
  ASSERT_TRUE(replay.Load(recordPath, error)) << error;
  ASSERT_TRUE(replay.StartGame(stagePath));
  testing::DrawLog replayCanvas;
  ASSERT_TRUE(replay.FirstPaint(replayCanvas));
  ScriptRunner::Event event;
  do {
    event = replay.Step();
  } while (event != ScriptRunner::Event::kEnd && event != ScriptRunner::Event::kFailed);
  EXPECT_EQ(event, ScriptRunner::Event::kEnd);
  EXPECT_EQ(StateLine(replay.game()), StateLine(session.game()));
}

TEST_F(SessionTest, ARestartWhoseStageIsGoneIsReportedUnwritten) {
  session.Tick(canvas, true);
  std::remove(stagePath.c_str());
  EXPECT_EQ(session.Restart(canvas), Result::kStageUnreadable);
  EXPECT_EQ(session.stageFailure().path, stagePath);
}

}  // namespace
}  // namespace velmora
