#pragma once
// The play window's title: the game's name, and what the player must know
// that the picture cannot show.
#include <string>

namespace velmora {

// "Velmora", or "Velmora — the recording stopped" once the recording could
// not be written on (said with its reason on standard error).
std::string PlayTitle(bool recordingStopped);

}  // namespace velmora
