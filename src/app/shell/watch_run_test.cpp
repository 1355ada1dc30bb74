#include "app/shell/watch_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/shell/game_sound.h"
#include "app/shell/mixer.h"
#include "testing/test_support.h"

namespace velmora {
namespace {

constexpr uint32_t kSpace = 32, kRight = 39, kPeriod = 0xBE;
constexpr const char* kDash = " \xE2\x80\x94 ";

// A watch of `script` (written as NAME) with silent sounds, its first paint done.
class WatchRunTest : public ::testing::Test {
 protected:
  bool Start(const std::string& name, const std::string& script) {
    // The script and the stage side by side, so that the title names the
    // script as it was written.
    const std::string folder = testing::ScratchDir() + "/watch";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/map1.txt", std::ios::binary) << testing::StageText();
    std::ofstream(folder + "/" + name, std::ios::binary) << script;
    if (!run.Start(folder + "/" + name, folder, "/")) return false;
    run.FirstPaint(canvas, sound);
    return true;
  }
  std::string Title(const std::string& rest) { return std::string("Velmora") + kDash + rest; }

  SoundClip effects[kCueCount] = {};
  SoundClip music[kMusicCount] = {};
  Mixer mixer{effects, music};
  GameSound sound{mixer, SoundSettings{}};
  testing::DrawLog canvas;
  WatchRun run;
};

TEST_F(WatchRunTest, EachSlotPlaysTheTicksTheViewerAsksForAndTheTitleFollows) {
  ASSERT_TRUE(Start("slots.txt", "tick 30\npaint\ntick 30\n"));
  EXPECT_EQ(run.title(), Title("slots.txt") + kDash + "0 / 60");
  EXPECT_FALSE(run.Retitle()) << "nothing has changed yet";

  EXPECT_TRUE(run.PlaySlots(3, sound));
  EXPECT_TRUE(run.Retitle());
  EXPECT_EQ(run.title(), Title("slots.txt") + kDash + "3 / 60");
  EXPECT_FALSE(run.Retitle());

  run.viewer().KeyDown(kSpace, false);
  EXPECT_FALSE(run.PlaySlots(5, sound)) << "paused: no tick, no frame";
  EXPECT_TRUE(run.Retitle());
  EXPECT_EQ(run.title(), Title("slots.txt") + kDash + "3 / 60" + kDash + "paused");
  run.viewer().KeyDown(kPeriod, false);
  run.viewer().KeyDown(kPeriod, false);
  EXPECT_TRUE(run.PlaySlots(4, sound));
  EXPECT_TRUE(run.Retitle());
  EXPECT_EQ(run.title(), Title("slots.txt") + kDash + "5 / 60" + kDash + "paused") << "two steps, two ticks";

  run.viewer().KeyDown(kSpace, false);
  run.viewer().KeyDown(kRight, false);
  // 5 + 8 * 3 = 29, one short of the paint; the fourth slot runs through it.
  EXPECT_TRUE(run.PlaySlots(3, sound));
  EXPECT_TRUE(run.Retitle());
  EXPECT_EQ(run.title(), Title("slots.txt") + kDash + "29 / 60");
  EXPECT_TRUE(run.PlaySlots(5, sound));
  EXPECT_TRUE(run.Retitle());
  EXPECT_EQ(run.title(), Title("slots.txt") + kDash + "60 / 60" + kDash + "end");
  EXPECT_FALSE(run.PlaySlots(5, sound)) << "the end stays";
  EXPECT_FALSE(run.Retitle());
  EXPECT_EQ(run.exitCode(), 0);
}

TEST_F(WatchRunTest, AFailedExpectStopsThePlayAndIsShownInTheTitle) {
  ASSERT_TRUE(Start("fails.txt", "tick 2\nexpect scene 5\ntick 3\nexpect scene 4\ntick 4\n"));
  EXPECT_TRUE(run.PlaySlots(20, sound));
  EXPECT_TRUE(run.Retitle());
  EXPECT_EQ(run.title(),
            Title("fails.txt") + kDash + "5 / 9" + kDash + "line 4: expect scene 4 failed: the state holds 5");
  EXPECT_EQ(run.exitCode(), kExitExpectFailed);
  EXPECT_FALSE(run.PlaySlots(20, sound));
  EXPECT_FALSE(run.Retitle());
}

TEST_F(WatchRunTest, TheHookBeforeTheGameComesOnlyAfterTheScriptIsChecked) {
  // The hook writes the stage: were the game built before it, the stage
  // could not be read.
  const std::string folder = testing::ScratchDir() + "/hook";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/good.txt", std::ios::binary) << "tick 2\n";
  std::ofstream(folder + "/bad.txt", std::ios::binary) << "tick 2\nbogus\n";
  int hooked = 0;
  const auto writeStage = [&]() {
    ++hooked;
    std::ofstream(folder + "/map1.txt", std::ios::binary) << testing::StageText();
  };
  WatchRun bad;
  EXPECT_FALSE(bad.Start(folder + "/bad.txt", folder, "/", writeStage));
  EXPECT_EQ(bad.exitCode(), kExitScriptError);
  EXPECT_EQ(hooked, 0) << "a script that does not read builds no game";
  ASSERT_TRUE(run.Start(folder + "/good.txt", folder, "/", writeStage));
  EXPECT_EQ(hooked, 1);
  run.FirstPaint(canvas, sound);
  EXPECT_TRUE(run.PlaySlots(2, sound));
  EXPECT_EQ(run.exitCode(), 0);
}

}  // namespace
}  // namespace velmora
