#include "app/shell/bindings.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// SDL keycodes of letter keys are their lower-case characters, arrows the
// scancode with bit 30.
constexpr int32_t kKeyW = 'w';
constexpr int32_t kKeyA = 'a';
constexpr int32_t kKeyZ = 'z';
constexpr int32_t kKeyX = 'x';
constexpr int32_t kKeyQ = 'q';
constexpr int32_t kKeyUp = 82 | (1 << 30);

TEST(KeyBindingsTest, UnboundKeysCarryTheirOwnCodes) {
  const KeyBindings keys;
  EXPECT_EQ(keys.Translate(kKeyZ, VK_Z_KEY), VK_Z_KEY);
  EXPECT_EQ(keys.Translate(kKeyUp, VK_UP_KEY), VK_UP_KEY);
  EXPECT_EQ(keys.Translate(kKeyQ, 'Q'), 'Q');
  EXPECT_EQ(keys.BoundAction(kKeyZ), -1);
}

TEST(KeyBindingsTest, BoundKeysCarryTheActionsCodeAndTheOldKeyLosesIt) {
  KeyBindings keys;
  const int32_t up[] = {kKeyW, kKeyUp};
  const int32_t sword[] = {kKeyA};
  keys.Bind(Action::kUp, up, 2);
  keys.Bind(Action::kSword, sword, 1);

  struct Case {
    int32_t key;
    uint32_t own, expected;
  } cases[] = {
      {kKeyW, 'W', VK_UP_KEY},
      {kKeyUp, VK_UP_KEY, VK_UP_KEY},    // kept among the two
      {kKeyA, 'A', VK_Z_KEY},
      {kKeyZ, VK_Z_KEY, key::kNone},  // would still swing the sword
      {kKeyX, VK_X_KEY, VK_X_KEY},       // throwing is not rebound
      {kKeyQ, 'Q', 'Q'},
  };
  for (const Case& c : cases) EXPECT_EQ(keys.Translate(c.key, c.own), c.expected) << c.key;
  EXPECT_EQ(keys.BoundAction(kKeyA), static_cast<int>(Action::kSword));
}

TEST(KeyBindingsTest, SwappedKeysTradeTheirActions) {
  KeyBindings keys;
  const int32_t sword[] = {kKeyX};
  const int32_t throwKeys[] = {kKeyZ};
  keys.Bind(Action::kSword, sword, 1);
  keys.Bind(Action::kThrow, throwKeys, 1);
  EXPECT_EQ(keys.Translate(kKeyX, VK_X_KEY), VK_Z_KEY);
  EXPECT_EQ(keys.Translate(kKeyZ, VK_Z_KEY), VK_X_KEY);
}

TEST(KeyBindingsTest, ABindingReplacesTheOneBefore) {
  KeyBindings keys;
  const int32_t first[] = {kKeyW};
  const int32_t second[] = {kKeyQ};
  keys.Bind(Action::kBomb, first, 1);
  keys.Bind(Action::kBomb, second, 1);
  EXPECT_EQ(keys.Translate(kKeyQ, 'Q'), VK_C_KEY);
  EXPECT_EQ(keys.Translate(kKeyW, 'W'), 'W');
}

TEST(KeyBindingsTest, TheOwnKeysAreTheWindowsNumbers) {
  // Windows' F9 is 0x78, which is also SDL's x: in the Win32 window it must
  // not be taken for the throw's own key.
  KeyBindings keys;
  keys.SetOwnKeys(kDefaultVirtualKeys);
  int32_t shown[kMaxKeysPerAction] = {};
  ASSERT_EQ(keys.KeysOf(Action::kUp, shown), 1u);
  EXPECT_EQ(shown[0], static_cast<int32_t>(VK_UP_KEY));
  EXPECT_EQ(keys.ActionOf(static_cast<int32_t>(VK_X_KEY)), static_cast<int>(Action::kThrow));
  EXPECT_EQ(keys.ActionOf(0x78), -1);
  const int32_t bomb[] = {'B'};
  keys.Bind(Action::kBomb, bomb, 1);
  EXPECT_EQ(keys.ActionOf('B'), static_cast<int>(Action::kBomb));
  EXPECT_EQ(keys.ActionOf(static_cast<int32_t>(VK_C_KEY)), -1);
  // Unchanged, the keys are SDL's.
  EXPECT_EQ(KeyBindings().ActionOf('x'), static_cast<int>(Action::kThrow));
}

}  // namespace
}  // namespace velmora
