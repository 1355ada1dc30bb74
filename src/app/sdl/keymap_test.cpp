/*
 * Checks how a key press or release, given as an SDL keycode and scancode, becomes the code the
 * game reads. VirtualKeyOf is tried first, on plain pairs and on foreign layouts. GameKeyOf is
 * then checked with the release, Alt and Control flags, which decide whether that code, key::kNone
 * or key::kUnassigned comes out. The last tests take codes through KeyName and ParseKeyName and
 * back, and ask IsSystemKey which combinations are held from the game. The tests share only the
 * constants and the helper Special, so they can run in any order.
 */
#include "app/sdl/keymap.h"

#include <gtest/gtest.h>

#include "app/shell/keys.h"
#include "game/game.h"

namespace velmora {
namespace {

// SDL gives keys that type no character the keycode of their scancode with
// bit 30 set (SDL_SCANCODE_TO_KEYCODE).
constexpr int32_t KeycodeOfScancode(int32_t scancode) { return scancode | (1 << 30); }

// Scancodes (USB HID usages) of the keys used below.
constexpr int32_t kScanA = 4;
constexpr int32_t kScanQ = 20;
constexpr int32_t kScan1 = 30;
constexpr int32_t kScan2 = 31;
constexpr int32_t kScanReturn = 40;
constexpr int32_t kScanSpace = 44;
constexpr int32_t kScanF1 = 58;
constexpr int32_t kScanF10 = 67;
constexpr int32_t kScanRight = 79;
constexpr int32_t kScanLeft = 80;
constexpr int32_t kScanDown = 81;
constexpr int32_t kScanUp = 82;
constexpr int32_t kScanKeypad1 = 89;
constexpr int32_t kScanKeypad0 = 98;
constexpr int32_t kScanPower = 102;
constexpr int32_t kScanKeypadEquals = 103;
constexpr int32_t kScanInternational3 = 137;  // Yen
constexpr int32_t kScanLang1 = 144;           // Hangul/English
constexpr int32_t kScanLeftControl = 224;
constexpr int32_t kScanLeftShift = 225;
constexpr int32_t kScanLeftAlt = 226;
constexpr int32_t kScanRightControl = 228;

// For keys that type no character: the keycode is built from the scancode, so the place of the key
// alone decides the code. F1, scancode 58, goes in as 58 with bit 30 set.
uint32_t Special(int32_t scancode) { return VirtualKeyOf(KeycodeOfScancode(scancode), scancode); }

TEST(KeyMapTest, TheGamesKeysReachItWithTheCodesItReads) {
  EXPECT_EQ(VirtualKeyOf(' ', kScanSpace), VK_SPACE_KEY);
  EXPECT_EQ(Special(kScanLeft), VK_LEFT_KEY);
  EXPECT_EQ(Special(kScanUp), VK_UP_KEY);
  EXPECT_EQ(Special(kScanRight), VK_RIGHT_KEY);
  EXPECT_EQ(Special(kScanDown), VK_DOWN_KEY);
  // Letter scancodes run in alphabetical order from A, so Z is 4 + 25 = 29.
  EXPECT_EQ(VirtualKeyOf('z', kScanA + ('z' - 'a')), VK_Z_KEY);
  EXPECT_EQ(VirtualKeyOf('x', kScanA + ('x' - 'a')), VK_X_KEY);
  EXPECT_EQ(VirtualKeyOf('c', kScanA + ('c' - 'a')), VK_C_KEY);
}

TEST(KeyMapTest, LettersDigitsAndNamedKeys) {
  for (int32_t i = 0; i < 26; ++i) {
    // The keycode is the lower-case character and the code the upper-case one: for i = 16, 'q' at
    // scancode 20 must give 'Q'.
    EXPECT_EQ(VirtualKeyOf('a' + i, kScanA + i), static_cast<uint32_t>('A' + i)) << "letter " << i;
  }
  for (int32_t i = 0; i < 10; ++i) {
    // The scancodes put 0 after 9, so 1 to 9 are 30 to 38 and 0 is 39, while the expected codes
    // run 48 to 57 from 0.
    const int32_t scancode = i == 0 ? 39 : kScan1 + i - 1;
    EXPECT_EQ(VirtualKeyOf('0' + i, scancode), static_cast<uint32_t>(48 + i)) << "digit " << i;
  }
  EXPECT_EQ(VirtualKeyOf('\r', kScanReturn), 13u);
  EXPECT_EQ(VirtualKeyOf(27, 41), 27u);
  EXPECT_EQ(VirtualKeyOf('\b', 42), 8u);
  EXPECT_EQ(VirtualKeyOf('\t', 43), 9u);
  EXPECT_EQ(Special(kScanLeftShift), 16u);
  EXPECT_EQ(Special(kScanLeftControl), 17u);
  // Left and right Control share one code, so the game cannot tell them apart.
  EXPECT_EQ(Special(kScanRightControl), 17u);
  for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(Special(kScanF1 + i), static_cast<uint32_t>(112 + i));
  // Zero is checked apart from the loop because its scancode, 98, follows that of keypad 9, while
  // its code, 96, comes before that of keypad 1.
  EXPECT_EQ(Special(kScanKeypad0), 96u);
  for (int32_t i = 0; i < 9; ++i) EXPECT_EQ(Special(kScanKeypad1 + i), static_cast<uint32_t>(97 + i));
  EXPECT_EQ(Special(88), 13u) << "keypad Enter";
}

// A Latin letter in the keycode wins over the place of the key; with other characters the scancode
// decides.
TEST(KeyMapTest, TheLayoutDecidesLettersAndThePlaceDecidesTheRest) {
  // AZERTY: the key in the place of Q types 'a'.
  EXPECT_EQ(VirtualKeyOf('a', kScanQ), static_cast<uint32_t>('A'));
  // A Cyrillic layout types U+0444 on the A key; Windows codes it as 'A'.
  EXPECT_EQ(VirtualKeyOf(0x444, kScanA), static_cast<uint32_t>('A'));
  // The French digit row types '&' and U+00E9 on the 1 and 2 keys.
  EXPECT_EQ(VirtualKeyOf('&', kScan1), static_cast<uint32_t>('1'));
  EXPECT_EQ(VirtualKeyOf(0xE9, kScan2), static_cast<uint32_t>('2'));
}

// A key with no code gives nothing on the press but key::kUnassigned on the release, unless Alt
// without Control makes it a system key.
TEST(KeyMapTest, KeysWithoutACodeReachTheGameOnlyWhenReleased) {
  struct KeyCase {
    const char* name;
    int32_t keycode, scancode;
  };
  const KeyCase cases[] = {
      {"keypad =", KeycodeOfScancode(kScanKeypadEquals), kScanKeypadEquals},
      {"Power", KeycodeOfScancode(kScanPower), kScanPower},
      {"the Japanese Yen key", KeycodeOfScancode(kScanInternational3), kScanInternational3},
      {"the Korean Hangul key", KeycodeOfScancode(kScanLang1), kScanLang1},
      {"an unknown scancode", 0, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The plain lookup must find nothing, or the cases below would not test a key without a code.
    EXPECT_EQ(VirtualKeyOf(c.keycode, c.scancode), key::kNone);
    EXPECT_EQ(GameKeyOf(c.keycode, c.scancode, false, false, false), key::kNone) << "the press";
    EXPECT_EQ(GameKeyOf(c.keycode, c.scancode, true, false, false), key::kUnassigned) << "the release";
    EXPECT_EQ(GameKeyOf(c.keycode, c.scancode, true, true, false), key::kNone)
        << "released with Alt held it is a system key";
    EXPECT_EQ(GameKeyOf(c.keycode, c.scancode, true, true, true), key::kUnassigned) << "AltGr";
  }
  uint32_t back = 0;
  // A failed parse ends the test here, since back would hold no result worth comparing.
  ASSERT_TRUE(ParseKeyName(KeyName(key::kUnassigned), back)) << KeyName(key::kUnassigned);
  EXPECT_EQ(back, key::kUnassigned);
}

TEST(KeyMapTest, KeysWithACodeReachTheGameBothWays) {
  // Press and release must agree for a key with a code, unlike the keys of the test above.
  for (const bool release : {false, true}) {
    EXPECT_EQ(GameKeyOf(KeycodeOfScancode(kScanRight), kScanRight, release, false, false), VK_RIGHT_KEY);
    EXPECT_EQ(GameKeyOf('z', kScanA + ('z' - 'a'), release, false, true), VK_Z_KEY) << "with Control";
    EXPECT_EQ(GameKeyOf('z', kScanA + ('z' - 'a'), release, true, false), key::kNone) << "Alt+Z";
    // F10 and Alt are held back with no modifier flag set, in both directions.
    EXPECT_EQ(GameKeyOf(KeycodeOfScancode(kScanF10), kScanF10, release, false, false), key::kNone);
    EXPECT_EQ(GameKeyOf(KeycodeOfScancode(kScanLeftAlt), kScanLeftAlt, release, false, false),
              key::kNone);
  }
}

TEST(KeyMapTest, EveryCodeCanBeRecordedAndReadBack) {
  // Goes through the whole range of SDL scancodes, 0 to 511, so a code newly added to the map is
  // covered without a change here.
  for (int32_t scancode = 0; scancode < 512; ++scancode) {
    const uint32_t code = Special(scancode);
    if (code == key::kNone) continue;
    // A code must fit in one byte.
    ASSERT_LE(code, 255u) << "scancode " << scancode;
    uint32_t back = 0;
    ASSERT_TRUE(ParseKeyName(KeyName(code), back)) << "scancode " << scancode << " code " << code;
    EXPECT_EQ(back, code) << "scancode " << scancode;
  }
}

TEST(KeyMapTest, SystemKeysStayWithTheDesktop) {
  // One code serves the next three checks, so only the flags, Alt and then Control, make the
  // difference.
  const uint32_t x = VirtualKeyOf('x', kScanA + ('x' - 'a'));
  EXPECT_FALSE(IsSystemKey(x, false, false));
  EXPECT_TRUE(IsSystemKey(x, true, false)) << "Alt+X";
  EXPECT_FALSE(IsSystemKey(x, true, true)) << "Control+Alt is AltGr on many layouts";
  EXPECT_TRUE(IsSystemKey(Special(kScanLeftAlt), false, false)) << "Alt itself, its release included";
  EXPECT_TRUE(IsSystemKey(Special(kScanF10), false, false));
  EXPECT_FALSE(IsSystemKey(Special(kScanF1), false, false));
  EXPECT_FALSE(IsSystemKey(VK_RIGHT_KEY, false, true)) << "Control alone is no system key";
}

}  // namespace
}  // namespace velmora
