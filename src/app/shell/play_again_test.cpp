#include "app/shell/play_again.h"

#include <gtest/gtest.h>

#include <string>

#include "game/game.h"

namespace velmora {
namespace {

// Every scene against the presses a player might try there: only the two
// ends of a game take Space and Enter (keyboard) or A and Start (pad).
TEST(PlayAgain, OnlyTheEndsOfAGameTakeTheStartKeys) {
  struct Row {
    int32_t scene;
    bool ended;
  };
  const Row rows[] = {{SCENE_OPENING, false}, {SCENE_TITLE, false},   {SCENE_GAMEOVER, true},
                      {SCENE_PLAY, false},    {SCENE_CLEAR, true},    {SCENE_READY, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.scene);
    EXPECT_EQ(GameHasEnded(row.scene), row.ended);
    EXPECT_EQ(KeyStartsNewGame(row.scene, 32, false, false), row.ended);  // Space
    EXPECT_EQ(KeyStartsNewGame(row.scene, 13, false, false), row.ended);  // Enter
    EXPECT_EQ(PadStartsNewGame(row.scene, 32), row.ended);  // Start
    EXPECT_EQ(PadStartsNewGame(row.scene, 'Z'), row.ended);  // A, the sword
  }
}

TEST(PlayAgain, OtherPressesAtTheEndStayTheGames) {
  for (int32_t scene : {SCENE_GAMEOVER, SCENE_CLEAR}) {
    for (uint32_t other : {uint32_t{'Z'}, uint32_t{'X'}, uint32_t{'C'}, uint32_t{27}, uint32_t{37}, uint32_t{0}}) {
      SCOPED_TRACE(other);
      EXPECT_FALSE(KeyStartsNewGame(scene, other, false, false));
    }
    for (uint32_t other : {uint32_t{13}, uint32_t{'X'}, uint32_t{'C'}, uint32_t{38}}) {
      SCOPED_TRACE(other);
      EXPECT_FALSE(PadStartsNewGame(scene, other));
    }
  }
}

// Alt+Enter fills the screen and Control+Space is a shortcut: with either
// modifier held, Space and Enter never start a new game, so a player who
// meant the shortcut keeps the end on the screen.
TEST(PlayAgain, SpaceAndEnterWithAltOrControlNeverStartANewGame) {
  struct Row {
    bool alt, control, starts;
  };
  const Row rows[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
  for (const Row& row : rows) {
    for (uint32_t startKey : {uint32_t{32}, uint32_t{13}}) {
      SCOPED_TRACE(std::to_string(startKey) + (row.alt ? " alt" : "") + (row.control ? " control" : ""));
      EXPECT_EQ(IsPlayAgainKey(startKey, row.alt, row.control), row.starts);
      EXPECT_EQ(KeyStartsNewGame(SCENE_GAMEOVER, startKey, row.alt, row.control), row.starts);
      EXPECT_FALSE(KeyStartsNewGame(SCENE_PLAY, startKey, row.alt, row.control));
    }
  }
}

}  // namespace
}  // namespace velmora
