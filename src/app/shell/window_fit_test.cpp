/*
 * Covers two helpers for the window: the choice of a whole scale for a 640 x 480 frame on a given
 * desktop, and the text in which the window's state is kept. The scale is checked from a table,
 * the text by a round trip and then by lines that have to be dropped.
 */
#include "app/shell/window_fit.h"

#include <gtest/gtest.h>

#include "app/shell/window_state.h"

namespace velmora {
namespace {

TEST(WindowFit, AScaleIsLoweredToTheUsableAreaAndNoneAskedLeavesAMargin) {
  // `asked` 0 means that no scale was asked for, and then `lowered` stays false however small the
  // desktop is.
  struct Case {
    int32_t asked, width, height, scale;
    bool lowered;
  } cases[] = {
      {3, 1920, 1050, 2, true},   // 1920 x 1440 would hang off a 1080 screen
      {8, 1920, 1050, 2, true},
      {2, 1920, 1050, 2, false},
      {1, 1920, 1050, 1, false},
      {0, 1920, 1050, 2, false},  // 960 rows and 48 to spare
      {0, 1920, 1000, 1, false},  // 960 rows would leave too little
      {0, 3840, 2110, 4, false},  // a 4K screen
      {0, 2400, 1800, 3, false},
      {0, 1024, 740, 1, false},
      {2, 1024, 740, 1, true},
      {0, 600, 400, 1, false},    // smaller than the frame: the least there is
      {5, 0, 0, 5, false},        // the desktop cannot tell
      {0, -1, 900, 1, false},
  };
  // With 3 asked on 1920 x 1050 the width holds 3 frames but the height only 2, so 2 is chosen and
  // marked as lowered. With none asked, 48 comes off each side first: 1050 leaves 1002 rows,
  // enough for 2, but 1000 leaves 952, enough for 1.
  for (const Case& c : cases) {
    const ScaleChoice choice = ChooseScale(c.asked, c.width, c.height, 640, 480);
    EXPECT_EQ(choice.scale, c.scale) << c.asked << " on " << c.width << "x" << c.height;
    EXPECT_EQ(choice.lowered, c.lowered) << c.asked << " on " << c.width << "x" << c.height;
  }
}

TEST(WindowState, WrittenAndReadBack) {
  WindowState state;
  state.scale = 3;
  state.placed = true;
  state.x = -20;
  state.y = 40;
  state.width = 1500;
  state.height = 1000;
  state.maximised = true;
  const std::string text = WindowStateText(state);
  EXPECT_EQ(text,
            "# how the Velmora window was left; written by the game\n"
            "scale = 3\nx = -20\ny = 40\nwidth = 1500\nheight = 1000\nmaximised = yes\nfullscreen = no\n");
  const WindowState back = ParseWindowState(text);
  // `known` was never set on the state written and is not in the text; it comes from reading a
  // usable scale.
  EXPECT_TRUE(back.known);
  EXPECT_EQ(back.scale, 3);
  EXPECT_TRUE(back.placed);
  EXPECT_EQ(back.x, -20);
  EXPECT_EQ(back.height, 1000);
  EXPECT_TRUE(back.maximised);
  EXPECT_FALSE(back.fullscreen);
}

TEST(WindowState, WhatItCannotUseIsLeftOut) {
  // Three of the four numbers of the place are good, which is not enough. The last line ends in
  // \r\n, and its "yes" has to count all the same.
  const WindowState state = ParseWindowState("scale = 9\nx = 10\ny = 20\nwidth = 0\nheight = 5\nfullscreen = yes\r\n");
  EXPECT_FALSE(state.known) << "no scale 9";
  EXPECT_FALSE(state.placed) << "no width 0, so no place at all";
  EXPECT_TRUE(state.fullscreen);
  EXPECT_FALSE(ParseWindowState("").known);
  EXPECT_FALSE(ParseWindowState("scale = 2x\n").known);
  EXPECT_EQ(WindowStatePath("/home/a/.config/velmora/settings.ini"), "/home/a/.config/velmora/window-state.ini");
  EXPECT_EQ(WindowStatePath("C:\\Users\\a\\AppData\\Roaming\\velmora\\settings.ini"),
            "C:\\Users\\a\\AppData\\Roaming\\velmora\\window-state.ini");
  EXPECT_EQ(WindowStatePath(""), "");
  // A bare file name has no folder to put the state beside, so there is no path.
  EXPECT_EQ(WindowStatePath("settings.ini"), "");
}

}  // namespace
}  // namespace velmora
