#pragma once
// The game state as one line of JSON whose keys are the field names, and
// lookups into it by dotted path ("player.box", "enemies.3.hp", "map.21").
// Both walk the state the same way, so what `state` prints is what
// `expect` checks.
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

class GAME;

std::string StateLine(const GAME& game);

// The whole numbers at `path`: one for a number, four for a box, every
// element for an array or object, in state-line order. False when there is
// no such path.
bool LookupState(const GAME& game, const std::string& path, std::vector<int64_t>& values);

}  // namespace velmora
