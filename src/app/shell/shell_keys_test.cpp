#include "app/shell/shell_keys.h"

#include <gtest/gtest.h>

#include "app/shell/keys.h"

namespace velmora {
namespace {

// Each key the shell might keep, and keys beside them, against every way
// of holding Alt and Control: what the press is in every window.
TEST(ShellKeys, EachKeyWithAndWithoutEachModifier) {
  struct Row {
    uint32_t virtualKey;
    ShellKey alone, withAlt, withControl, withBoth;
  };
  constexpr ShellKey kNone = ShellKey::kNone;
  constexpr ShellKey kPause = ShellKey::kPause;
  constexpr ShellKey kMute = ShellKey::kMute;
  constexpr ShellKey kFull = ShellKey::kFullscreen;
  const Row rows[] = {
      {'P', kPause, kPause, kPause, kPause},
      {key::kPause, kPause, kPause, kPause, kPause},
      // With Control or Alt, M is the game's (or the system's), never the mute.
      {'M', kMute, kNone, kNone, kNone},
      {key::kF11, kFull, kFull, kFull, kFull},
      {key::kReturn, kNone, kFull, kNone, kFull},
      // Their neighbours, and the keys the game and the menu have.
      {'N', kNone, kNone, kNone, kNone},
      {'O', kNone, kNone, kNone, kNone},
      {key::kF10, kNone, kNone, kNone, kNone},
      {key::kF1 + 11, kNone, kNone, kNone, kNone},  // F12
      {key::kSpace, kNone, kNone, kNone, kNone},
      {key::kEscape, kNone, kNone, kNone, kNone},
      {key::kSword, kNone, kNone, kNone, kNone},
      {key::kF1, kNone, kNone, kNone, kNone},  // its code is lower-case p's
      {key::kNone, kNone, kNone, kNone, kNone},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.virtualKey);
    EXPECT_EQ(ShellKeyOf(row.virtualKey, false, false), row.alone);
    EXPECT_EQ(ShellKeyOf(row.virtualKey, true, false), row.withAlt);
    EXPECT_EQ(ShellKeyOf(row.virtualKey, false, true), row.withControl);
    EXPECT_EQ(ShellKeyOf(row.virtualKey, true, true), row.withBoth);
  }
}

}  // namespace
}  // namespace velmora
