/*
 * Checks the codes, the script names and the rules for which keys reach the game. Tables of cases
 * drive the tests, and a loop also sends the codes 0 to 255 through KeyName and back through
 * ParseKeyName. IsSystemKey is checked alone first, then as GameKeyOf applies it after replacing a
 * missing code.
 */
#include "app/shell/keys.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(KeysTest, TheGamesOwnKeysAreTheirWindowsCodes) {
  // The codes recordings of every shell carry; a change would break them all.
  struct Case {
    uint32_t code, expected;
  };
  // Plain numbers on the right, so that an edit to a constant fails here; 90, 88 and 67 are the
  // letters Z, X and C.
  const Case cases[] = {
      {key::kSpace, 32}, {key::kLeft, 37}, {key::kUp, 38},      {key::kRight, 39},   {key::kDown, 40},
      {key::kSword, 90}, {key::kThrow, 88}, {key::kBomb, 67},   {key::kReturn, 13},  {key::kEscape, 27},
      {key::kAlt, 18},   {key::kF10, 121},  {key::kF11, 122},   {key::kPause, 0x13}, {key::kDecimal, 0x6E},
      {key::kPeriod, 0xBE}, {key::kUnassigned, 255},
  };
  for (const Case& c : cases) EXPECT_EQ(c.code, c.expected);
}

TEST(KeysTest, NamesAreWrittenAndReadBack) {
  struct Case {
    uint32_t code;
    const char* name;
  };
  // The last row group holds codes without a name, written as decimals of at least two digits:
  // 0x6E becomes "110".
  const Case cases[] = {
      {32, "SPACE"}, {37, "LEFT"},  {38, "UP"},    {39, "RIGHT"}, {40, "DOWN"}, {13, "RETURN"},
      {27, "ESCAPE"}, {16, "SHIFT"}, {17, "CONTROL"}, {'Z', "Z"},  {'0', "0"},   {'9', "9"},
      {5, "05"},     {0, "00"},    {0x6E, "110"}, {255, "255"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyName(c.code), c.name);
    uint32_t back = 0;
    ASSERT_TRUE(ParseKeyName(c.name, back)) << c.name;
    EXPECT_EQ(back, c.code) << c.name;
  }
  // Every code a recording can hold comes back as itself.
  for (uint32_t code = 0; code <= 255; ++code) {
    // Starts outside the range of the loop, so a success that wrote nothing would be caught.
    uint32_t back = 1000;
    ASSERT_TRUE(ParseKeyName(KeyName(code), back)) << code;
    EXPECT_EQ(back, code) << KeyName(code);
  }
}

TEST(KeysTest, ScriptsMayWriteNamesInAnyCaseAndCodesWithLeadingZeros) {
  struct Case {
    const char* word;
    uint32_t code;
  };
  // "7" is the digit key, while "005" is code 5: the length of the word decides, not its value.
  const Case accepted[] = {{"Control", 17}, {"space", 32}, {"x", 'X'}, {"q", 'Q'}, {"7", '7'},
                           {"005", 5},      {"0255", 255}, {"32", 32}};
  for (const Case& c : accepted) {
    uint32_t code = 0;
    ASSERT_TRUE(ParseKeyName(c.word, code)) << c.word;
    EXPECT_EQ(code, c.code) << c.word;
  }
  // "F1" is refused because scripts have no names for function keys; they write its code, 112.
  // "256" is the first number out of range, and "SPACEBAR" shows that a name must match in full.
  for (const char* word : {"", "256", "1000", "AB", "F1", "1x", "-1", "SPACEBAR", "é"}) {
    // The odd starting value shows that a refused word leaves the caller's code as it was.
    uint32_t code = 77;
    EXPECT_FALSE(ParseKeyName(word, code)) << word;
    EXPECT_EQ(code, 77u) << word;
  }
}

TEST(KeysTest, SystemKeysNeverReachTheGame) {
  struct Case {
    uint32_t code;
    bool alt, control, system;
  };
  // F10 is held back even with Control, which lets other keys through under Alt. Alt counts by its
  // code alone, so its row without the `alt` flag is a system key too.
  const Case cases[] = {
      {key::kF10, false, false, true},    // opens the menu bar
      {key::kF10, false, true, true},
      {key::kAlt, false, false, true},    // Alt itself
      {key::kAlt, true, false, true},
      {'X', true, false, true},           // Alt+X
      {key::kReturn, true, false, true},  // Alt+Enter: the shells' fullscreen
      {'X', true, true, false},           // AltGr types ordinary keys
      {key::kAlt, true, true, false},
      {'X', false, false, false},
      {key::kF11, false, false, false},
      {key::kControl, false, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSystemKey(c.code, c.alt, c.control), c.system) << c.code << " alt " << c.alt << " control " << c.control;
  }
}

TEST(KeysTest, AKeyWithoutACodeIsHeardOnlyAsItIsLetGo) {
  struct Case {
    uint32_t code;
    bool release, alt;
    uint32_t expected;
  };
  // The third row depends on the order inside GameKeyOf: the missing code first becomes 255, and
  // the Alt rule then drops it like any other key.
  const Case cases[] = {
      {key::kNone, false, false, key::kNone},       // its press does nothing in the game
      {key::kNone, true, false, key::kUnassigned},  // its release stops the walk
      {key::kNone, true, true, key::kNone},         // but not under Alt
      {'Z', false, false, 'Z'},
      {'Z', true, false, 'Z'},
      {key::kF10, true, false, key::kNone},
  };
  for (const Case& c : cases) {
    // Control is never held here; its effect is covered by the IsSystemKey cases.
    EXPECT_EQ(GameKeyOf(c.code, c.release, c.alt, false), c.expected) << c.code << " release " << c.release;
  }
}

}  // namespace
}  // namespace velmora
