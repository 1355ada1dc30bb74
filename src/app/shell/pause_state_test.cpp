/*
 * Drives PauseState through sequences of pause keys, presses and window events, checking along the
 * way whether the game is paused and whether Press claims the press. The order matters: a pause
 * the window made ends by Press only once WindowBack has come.
 */
#include "app/shell/pause_state.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(PauseStateTest, ThePauseKeysPauseAndResume) {
  PauseState pause(true);
  EXPECT_FALSE(pause.paused());
  EXPECT_FALSE(pause.Press()) << "a key in play is the game's";
  pause.Toggle();
  EXPECT_TRUE(pause.paused());
  EXPECT_FALSE(pause.Press()) << "other keys reach the game and leave the player's pause on";
  EXPECT_TRUE(pause.paused());
  pause.Toggle();
  EXPECT_FALSE(pause.paused());
}

TEST(PauseStateTest, LeavingTheWindowPausesUntilAPressAfterItIsBack) {
  PauseState pause(true);
  pause.WindowLeft();
  EXPECT_TRUE(pause.awayPause());
  EXPECT_FALSE(pause.Press()) << "not back yet";
  EXPECT_TRUE(pause.paused());
  pause.WindowBack();
  EXPECT_TRUE(pause.paused()) << "being back alone does not resume";
  EXPECT_TRUE(pause.Press()) << "the press that resumes is the shell's";
  EXPECT_FALSE(pause.paused());
  // The pause is already over, so this second press belongs to the game.
  EXPECT_FALSE(pause.Press());
}

// WindowLeft keeps a reason that is already set, so the pause stays the player's and Press returns
// false even after WindowBack.
TEST(PauseStateTest, ThePlayersPauseOutlastsLeavingTheWindow) {
  PauseState pause(true);
  pause.Toggle();
  pause.WindowLeft();
  pause.WindowBack();
  EXPECT_FALSE(pause.Press());
  EXPECT_TRUE(pause.paused()) << "only a pause key ends the player's pause";
  pause.Toggle();
  EXPECT_FALSE(pause.paused());

  // And a pause key ends the window's own pause too.
  pause.WindowLeft();
  pause.WindowBack();
  pause.Toggle();
  EXPECT_FALSE(pause.paused());
}

TEST(PauseStateTest, WithoutAutopauseLeavingTheWindowGoesOnPlaying) {
  PauseState pause(false);
  pause.WindowLeft();
  EXPECT_FALSE(pause.paused());
  pause.WindowBack();
  EXPECT_FALSE(pause.Press());
  pause.Toggle();
  EXPECT_TRUE(pause.paused()) << "the keys still pause";
}

}  // namespace
}  // namespace velmora
