#pragma once
#include "base/box.h"

namespace velmora {

class ENEMY;
struct BOMB;
struct PLAYER;
struct SHOT;
struct SWORD;

// A touches B when one of A's top and bottom edges lies within B's vertical
// span and one of A's left and right edges within B's horizontal span.
// Not symmetric, and not a full overlap test: A reaching past B on both
// sides of an axis does not touch it.
bool Touches(const BOX& a, const BOX& b);

// Sword, shot, blast and contact between the hero and one enemy, in this
// order and always all four.
void ResolveCombat(const SWORD& sword, ENEMY& enemy, PLAYER& player, const SHOT& shot,
                   const BOMB& bomb);

}  // namespace velmora
