#pragma once
// When a press starts a new game, in every shell: at game over and at
// stage clear the game waits for nothing, so Space or Enter (a pad's A or
// Start, a touch of the Start button) begins again through the session's
// restart, which the recording writes as `restart`.
#include <cstdint>

namespace velmora {

// Game over or stage clear: the game has ended and only a new one follows.
bool GameHasEnded(int32_t scene);

// Space or Enter, with neither Alt nor Control held (Alt+Enter is the
// fullscreen key, and a shortcut is no answer to the end of a game): the
// keyboard's keys for a new game once it has ended.
bool IsPlayAgainKey(uint32_t virtualKey, bool altHeld, bool controlHeld);
// Start (Space) or A (the sword): a pad's buttons for a new game, by the
// keys they stand for.
bool IsPlayAgainPadKey(uint32_t virtualKey);

// A keyboard press (by its virtual key and the modifiers held) that starts
// a new game in `scene`.
bool KeyStartsNewGame(int32_t scene, uint32_t virtualKey, bool altHeld, bool controlHeld);

// A pad's press, by the key its button stands for, that starts a new game
// in `scene`.
bool PadStartsNewGame(int32_t scene, uint32_t virtualKey);

}  // namespace velmora
