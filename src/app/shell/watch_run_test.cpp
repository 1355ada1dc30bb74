/*
 * Drives a watch of a script through a fixture that writes the script and its stage to a scratch
 * folder, starts the watch, paints once and then plays it slot by slot. What a slot did is read
 * from three places: what PlaySlots returns, the title, and the exit code. Retitle has to be
 * called before the title is compared, as the title is brought up to date there. One test renders
 * the mixer as well, to hear what the watch does to the music, and the last swaps stages and
 * scripts to count calls of the failure hook.
 */
#include "app/shell/watch_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/shell/game_sound.h"
#include "app/shell/mixer.h"
#include "testing/test_support.h"

namespace velmora {
namespace {

// Key codes the viewer takes: Space pauses and resumes, Right speeds the play up (here from 1 tick
// a slot to 8), and Period steps one tick while paused.
constexpr uint32_t kSpace = 32, kRight = 39, kPeriod = 0xBE;
// Stands between the parts of the title, spelled as bytes so that the encoding of the source file
// does not matter.
constexpr const char* kDash = " \xE2\x80\x94 ";

// A watch of `script` (written as NAME) with silent sounds, its first paint done.
class WatchRunTest : public ::testing::Test {
 protected:
  // False when the watch does not start or when its first paint fails, so a test asserts it before
  // playing any slot.
  bool Start(const std::string& name, const std::string& script) {
    // The script and the stage side by side, so that the title names the
    // script as it was written.
    const std::string folder = testing::ScratchDir() + "/watch";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/map1.txt", std::ios::binary) << testing::StageText();
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before run.Start opens it.
    std::ofstream(folder + "/" + name, std::ios::binary) << script;
    if (!run.Start(folder + "/" + name, folder, "/")) return false;
    return run.FirstPaint(canvas, sound);
  }
  std::string Title(const std::string& rest) { return std::string("Velmora") + kDash + rest; }

  // Members are built in the order they are declared: the mixer needs the clips and the sound
  // needs the mixer, so this order has to stay.
  SoundClip effects[kCueCount] = {};
  SoundClip music[kMusicCount] = {};
  Mixer mixer{effects, music};
  GameSound sound{mixer, SoundSettings{}};
  testing::DrawLog canvas;
  WatchRun run;
};

// The script holds 30 + 30 = 60 ticks; the paint between them adds none to the total.
TEST_F(WatchRunTest, EachSlotPlaysTheTicksTheViewerAsksForAndTheTitleFollows) {
  ASSERT_TRUE(Start("slots.txt", "tick 30\npaint\ntick 30\n"));
  EXPECT_EQ(run.title(), Title("slots.txt") + kDash + "0 / 60");
  EXPECT_FALSE(run.Retitle()) << "nothing has changed yet";

  // At the first speed a slot is one tick, so three slots give 3 / 60. Retitle is true once for
  // that change and false when asked again.
  EXPECT_TRUE(run.PlaySlots(3, sound));
  EXPECT_TRUE(run.Retitle());
  EXPECT_EQ(run.title(), Title("slots.txt") + kDash + "3 / 60");
  EXPECT_FALSE(run.Retitle());

  run.viewer().KeyDown(kSpace, false);
  EXPECT_FALSE(run.PlaySlots(5, sound)) << "paused: no tick, no frame";
  EXPECT_TRUE(run.Retitle());
  EXPECT_EQ(run.title(), Title("slots.txt") + kDash + "3 / 60" + kDash + "paused");
  // The steps are held until slots are played: of the four slots below two have a step to play, so
  // the count goes from 3 to 5 and the watch is still paused.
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
  // At 8 ticks a slot this goes 29, 37, 45, 53 and then 60, as the last slot is cut short by the
  // end of the script. The fifth slot finds nothing to play.
  EXPECT_TRUE(run.PlaySlots(5, sound));
  EXPECT_TRUE(run.Retitle());
  EXPECT_EQ(run.title(), Title("slots.txt") + kDash + "60 / 60" + kDash + "end");
  EXPECT_FALSE(run.PlaySlots(5, sound)) << "the end stays";
  EXPECT_FALSE(run.Retitle());
  EXPECT_EQ(run.exitCode(), 0);
}

TEST(WatchRunSoundTest, TheMusicFadesWhenTheScriptEndsAndTheSoundsStartedRingOut) {
  // Every sound a steady level the mix can tell apart: each effect 100,
  // each track of music 1000.
  const std::vector<int16_t> effect(24000, 100), tune(24000, 1000);
  // The clips point into the two vectors above, which therefore have to outlive the mixer.
  SoundClip effects[kCueCount] = {}, music[kMusicCount] = {};
  for (SoundClip& clip : effects) clip = SoundClip{effect.data(), static_cast<int32_t>(effect.size())};
  music[static_cast<int>(Music::kTitle)] = music[static_cast<int>(Music::kPlay)] =
      SoundClip{tune.data(), static_cast<int32_t>(tune.size())};
  Mixer mixer{effects, music};
  GameSound sound{mixer, SoundSettings{}};
  testing::DrawLog canvas;
  const std::string folder = testing::ScratchDir() + "/watch-music";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/map1.txt", std::ios::binary) << testing::StageText();
  // Through the title (Space starts a game, with its sound) into play.
  std::ofstream(folder + "/into-play.txt", std::ios::binary) << "tick 75\ndown SPACE\nup SPACE\ntick 100\n";
  WatchRun run;
  ASSERT_TRUE(run.Start(folder + "/into-play.txt", folder, "/"));
  ASSERT_TRUE(run.FirstPaint(canvas, sound));

  // Each call of level renders 1024 samples and moves the mixer on. The two calls use 2048 of an
  // effect's 24000 samples, so the start sound is still running at the second.
  std::vector<int16_t> heard(1024);
  const auto level = [&] {
    mixer.Render(heard.data(), static_cast<int>(heard.size()));
    return heard.back();
  };
  // The script is 75 + 100 = 175 ticks long, so 160 slots stop inside play, and the 100 below run
  // past the end.
  run.PlaySlots(160, sound);
  EXPECT_GE(level(), 1000) << "in play, the music plays while the script does";
  run.PlaySlots(100, sound);
  run.Retitle();
  ASSERT_EQ(run.title().substr(run.title().size() - 3), "end");
  // With the music gone only effects of 100 are left, well under 1000 but not silent; a mixer
  // stopped outright would give 0.
  const int16_t after = level();
  EXPECT_LT(after, 1000) << "the music has faded";
  EXPECT_GT(after, 0) << "the sound of the start goes on to its end";
}

// The state holds 5, so the first expect passes and the second fails after 2 + 3 = 5 of the 9
// ticks. The last tick line is never played, and later slots change neither the count nor the
// title.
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

TEST_F(WatchRunTest, AStageThatCannotBeReadIsShownOnceThenEndsTheWatchWithCodeOne) {
  // Where the stage goes missing: before the start, or before a restart
  // in the script; a script that does not read is said before any stage.
  struct Case {
    const char* name;
    const char* script;
    bool stageAtStart;
    bool started;
    int hooks;
    int exitCode;
  };
  const Case cases[] = {
      {"no stage at the start", "tick 2\n", false, false, 1, kExitNoStageOrDisplay},
      {"a bad script and no stage", "tick 2\nbogus\n", false, false, 0, kExitScriptError},
      {"the stage gone before a restart", "tick 2\nrestart\ntick 2\n", true, true, 1, kExitNoStageOrDisplay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = testing::ScratchDir() + "/stage-gone";
    // Clears the stage and script of the case before, or a leftover map1.txt would let a case
    // without a stage start.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/s.txt", std::ios::binary) << c.script;
    if (c.stageAtStart) std::ofstream(folder + "/map1.txt", std::ios::binary) << testing::StageText();
    int hooks = 0;
    std::string shownPath;
    const StageFailureShown show = [&](const StageFailure& failure) {
      ++hooks;
      shownPath = failure.path;
    };
    WatchRun watch;
    const bool started = watch.Start(folder + "/s.txt", folder, "/", show);
    EXPECT_EQ(started, c.started);
    if (started) {
      ASSERT_TRUE(watch.FirstPaint(canvas, sound));
      // Taken away only after the start has read it, so that the restart after tick 2 is the first
      // to miss it.
      std::filesystem::remove(folder + "/map1.txt");
      watch.PlaySlots(5, sound);
      EXPECT_TRUE(watch.stageUnreadable());
      // A second round of slots after the failure; the hook count below must still be one.
      watch.PlaySlots(5, sound);
    }
    EXPECT_EQ(hooks, c.hooks) << "shown once, and only for the stage";
    if (c.hooks > 0) {
      EXPECT_EQ(shownPath, folder + "/map1.txt");
    }
    EXPECT_EQ(watch.exitCode(), c.exitCode);
  }
}

}  // namespace
}  // namespace velmora
