/*
 * Checks the viewer's key handling and its text helpers without a window. The Viewer tests send
 * key presses and releases and read the outcome mostly through TicksForSlot, which also uses up
 * pending steps, so the order of calls matters. The others compare titles and file names with
 * tables of expected strings.
 */
#include "app/shell/viewer.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

constexpr uint32_t kSpace = 32, kRight = 39, kEscape = 27, kPeriod = 0xBE, kKeypadPoint = 0x6E, kZ = 90;

TEST(Viewer, PlaysOneTickASlotUntilPausedThenOnlyWhatIsStepped) {
  Viewer viewer;
  EXPECT_EQ(viewer.TicksForSlot(), 1);
  viewer.KeyDown(kPeriod, false);  // a step while running is no step
  EXPECT_EQ(viewer.TicksForSlot(), 1);

  viewer.KeyDown(kSpace, false);
  viewer.KeyDown(kSpace, true);  // its auto-repeat does not resume
  viewer.KeyUp(kSpace);
  EXPECT_TRUE(viewer.paused());
  EXPECT_EQ(viewer.TicksForSlot(), 0);
  viewer.KeyDown(kPeriod, false);
  viewer.KeyDown(kKeypadPoint, false);
  // Each call plays one step and takes it off the count: 2, then 1, then 0.
  EXPECT_EQ(viewer.TicksForSlot(), 1);
  EXPECT_EQ(viewer.TicksForSlot(), 1);
  EXPECT_EQ(viewer.TicksForSlot(), 0) << "two steps asked, two played";

  viewer.KeyDown(kPeriod, false);
  viewer.KeyDown(kSpace, false);  // resuming forgets a step not yet played
  EXPECT_FALSE(viewer.paused());
  EXPECT_EQ(viewer.TicksForSlot(), 1);
  // Pausing again shows that the dropped step does not come back; a count left at 1 would play
  // here.
  viewer.KeyDown(kSpace, false);
  EXPECT_EQ(viewer.TicksForSlot(), 0);
}

TEST(Viewer, RightHeldRunsEightTicksASlot) {
  Viewer viewer;
  viewer.KeyDown(kRight, false);
  // The auto-repeat only sets the same flag again, so the slot still plays 8 ticks, not 16.
  viewer.KeyDown(kRight, true);
  EXPECT_EQ(viewer.TicksForSlot(), kFastForwardTicks);
  viewer.KeyDown(kSpace, false);
  EXPECT_EQ(viewer.TicksForSlot(), 0) << "a pause holds even while Right is down";
  // Right is not pressed again: the pause left the fast flag set, so resuming goes straight back
  // to 8.
  viewer.KeyDown(kSpace, false);
  EXPECT_EQ(viewer.TicksForSlot(), kFastForwardTicks);
  viewer.KeyUp(kRight);
  EXPECT_EQ(viewer.TicksForSlot(), 1);
  viewer.KeyDown(kRight, false);
  viewer.FocusLost();
  EXPECT_EQ(viewer.TicksForSlot(), 1) << "a release the window never saw";
}

TEST(Viewer, PAndPauseTooPauseAndResume) {
  for (const uint32_t key : {uint32_t{'P'}, uint32_t{0x13}}) {
    // A new viewer for each key, so that neither starts from the state the other left.
    Viewer viewer;
    viewer.KeyDown(key, false);
    EXPECT_EQ(viewer.TicksForSlot(), 0) << key;
    viewer.KeyDown(key, true);
    EXPECT_EQ(viewer.TicksForSlot(), 0) << key;
    viewer.KeyDown(key, false);
    EXPECT_EQ(viewer.TicksForSlot(), 1) << key;
  }
}

TEST(Viewer, EscapeEndsAndOtherKeysDoNothing) {
  Viewer viewer;
  viewer.KeyDown(kZ, false);
  viewer.KeyUp(kZ);
  EXPECT_FALSE(viewer.quit());
  EXPECT_EQ(viewer.TicksForSlot(), 1);
  viewer.KeyDown(kEscape, false);
  EXPECT_TRUE(viewer.quit());
}

TEST(WatchTitle, NamesTheFileTheTickAndWhatHappened) {
  struct Case {
    WatchProgress progress;
    const char* title;
  };
  // Failure comes before end, and end before paused: the third row is both paused and ended but
  // shows only the end, and the fourth has ended but shows only its failure.
  const Case cases[] = {
      {{"run.txt", 1234, 5600, false, false, ""}, "Velmora \u2014 run.txt \u2014 1234 / 5600"},
      {{"run.txt", 7, 5600, true, false, ""}, "Velmora \u2014 run.txt \u2014 7 / 5600 \u2014 paused"},
      {{"run.txt", 5600, 5600, true, true, ""}, "Velmora \u2014 run.txt \u2014 5600 / 5600 \u2014 end"},
      {{"run.txt", 90, 5600, false, true, "line 12: expect scene 4 failed: the state holds 1"},
       "Velmora \u2014 run.txt \u2014 90 / 5600 \u2014 line 12: expect scene 4 failed: the state holds 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(WatchTitle(c.progress), c.title);
  EXPECT_EQ(TimedemoTitle("run.txt"), "Velmora \u2014 run.txt \u2014 timedemo");
  // A name's control bytes are shown escaped, its other characters as they are.
  WatchProgress odd{"\x1b[2Jr\u00e9sum\u00e9\n.txt", 1, 2, false, false, ""};
  EXPECT_EQ(WatchTitle(odd), "Velmora \u2014 \\x1b[2Jr\u00e9sum\u00e9\\n.txt \u2014 1 / 2");
  EXPECT_EQ(TimedemoTitle("a\x07.txt"), "Velmora \u2014 a\\x07.txt \u2014 timedemo");
}

TEST(FileNameOf, KeepsThePartAfterTheLastSlash) {
  struct Case {
    const char* path;
    const char* separators;
    const char* name;
  };
  // A path that ends in a separator gives an empty name, and one without any comes back whole.
  // With two separators given, the last of either kind counts.
  const Case cases[] = {
      {"demos/stage-clear.txt", "/", "stage-clear.txt"},
      {"/a/b/", "/", ""},
      {"run.txt", "/", "run.txt"},
      {"a\\b.txt", "/", "a\\b.txt"},  // a backslash is part of a POSIX name
      {"C:\\demos\\run.txt", "/\\", "run.txt"},
      {"C:\\demos/x\\run.txt", "/\\", "run.txt"},
      {"demos/run.txt", "/\\", "run.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileNameOf(c.path, c.separators), c.name) << c.path;
}

}  // namespace
}  // namespace velmora
