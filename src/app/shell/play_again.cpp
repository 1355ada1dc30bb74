/*
 * Decides whether a press starts a new game by joining two tests: the scene is an end, and the key
 * is a start key of its device.
 */
#include "app/shell/play_again.h"

#include "app/shell/keys.h"
#include "game/game.h"

namespace velmora {

bool GameHasEnded(int32_t scene) { return scene == SCENE_GAMEOVER || scene == SCENE_CLEAR; }

bool IsPlayAgainKey(uint32_t virtualKey, bool altHeld, bool controlHeld) {
  return (virtualKey == key::kSpace || virtualKey == key::kReturn) && !altHeld && !controlHeld;
}

// Enter is not taken here, just as the sword key is not taken from the keyboard.
bool IsPlayAgainPadKey(uint32_t virtualKey) { return virtualKey == key::kSpace || virtualKey == key::kSword; }

bool KeyStartsNewGame(int32_t scene, uint32_t virtualKey, bool altHeld, bool controlHeld) {
  return GameHasEnded(scene) && IsPlayAgainKey(virtualKey, altHeld, controlHeld);
}

bool PadStartsNewGame(int32_t scene, uint32_t virtualKey) { return GameHasEnded(scene) && IsPlayAgainPadKey(virtualKey); }

}  // namespace velmora
