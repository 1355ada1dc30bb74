#pragma once
// The keys every shell keeps for itself rather than giving them to the
// game, by the virtual key (keys.h) each platform translates its presses to
// and the modifiers held with it, so that the same press does the same in
// every window.
#include <cstdint>

namespace velmora {

enum class ShellKey { kNone, kPause, kMute, kFullscreen };

// P or Pause pause, whatever is held with them. M mutes only on its own
// or with Shift: with Control or Alt it stays the game's M (or the
// system's). F11, or Enter with Alt (the keypad's Enter has Enter's code),
// fills the screen and back.
ShellKey ShellKeyOf(uint32_t virtualKey, bool altHeld, bool controlHeld);

// The keys no binding may take: the shell's own and Escape, which opens
// the menu.
bool IsKeptKey(uint32_t virtualKey);

}  // namespace velmora
