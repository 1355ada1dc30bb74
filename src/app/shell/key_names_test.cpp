/*
 * Checks the key names in both directions against codes written out as numbers, so that the test
 * does not lean on the table it checks. The rows take in both ends of the computed ranges, such as
 * F1 and F24, and mixed case. Names that must be refused have a test of their own.
 */
#include "app/shell/key_names.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(KeyNamesTest, SdlsNamesGiveWindowsCodes) {
  struct Row {
    const char* name;
    uint32_t code;
  };
  // Codes from Windows' virtual-key table.
  const Row rows[] = {
      {"W", 0x57},          {"w", 0x57},          {"0", 0x30},          {"9", 0x39},
      {"F1", 0x70},         {"f12", 0x7B},        {"F24", 0x87},        {"Up", 0x26},
      {"LEFT", 0x25},       {"Space", 0x20},      {"Return", 0x0D},     {"Escape", 0x1B},
      {"Left Shift", 0xA0}, {"Right Ctrl", 0xA3}, {"Keypad 5", 0x65},   {"Keypad Enter", 0x0D},
      {"PageDown", 0x22},   {";", 0xBA},          {"\\", 0xDC},         {"'", 0xDE},
  };
  for (const Row& row : rows) {
    uint32_t code = 0;
    EXPECT_TRUE(WindowsKeyOfName(row.name, code)) << row.name;
    EXPECT_EQ(code, row.code) << row.name;
  }
}

TEST(KeyNamesTest, CodesAreNamedAsTheFileNamesThem) {
  struct Row {
    uint32_t code;
    const char* name;
  };
  // The empty names are for codes that have none; 0x88 is the one just past F24.
  const Row rows[] = {
      {0x57, "W"},    {0x30, "0"},          {0x70, "F1"},           {0x87, "F24"},       {0x26, "Up"},
      {0x0D, "Return"}, {0xA0, "Left Shift"}, {0xA5, "Right Alt"}, {0x65, "Keypad 5"}, {0x22, "PageDown"},
      {0xDC, "\\"},  {0x5B, ""},           {0x00, ""},             {0x88, ""},          {0x07, ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(WindowsKeyName(row.code), row.name) << row.code;
    // Each name reads back as its key.
    uint32_t back = 0;
    // An empty name is skipped, as it would not read back.
    if (row.name[0] != '\0') {
      EXPECT_TRUE(WindowsKeyOfName(row.name, back) && back == row.code) << row.name;
    }
  }
}

TEST(KeyNamesTest, OtherNamesAreUnknown) {
  // Near misses: numbers outside 1 to 24, a leading zero, and a trailing or doubled space, since
  // spaces are neither trimmed nor merged.
  for (const char* name : {"", "F0", "F25", "F01", "Fx", "Keypad", "Shift ", "WW", "Ü", "Left  Shift"}) {
    // Any value but 0 would do: it shows that a refusal leaves the code alone.
    uint32_t code = 7;
    EXPECT_FALSE(WindowsKeyOfName(name, code)) << name;
    EXPECT_EQ(code, 7u) << name;
  }
}

}  // namespace
}  // namespace velmora
