/*
 * Pins the two word helpers by exact results, with inputs chosen at the edges of what each may
 * change.
 */
#include "app/shell/settings_words.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(SettingsWords, BlanksAreSpacesAndTabsAtEitherEndOnly) {
  const struct {
    const char* text;
    const char* trimmed;
  } cases[] = {
      {"", ""},           {" \t ", ""},           {"scale", "scale"},
      {"\t scale = 2 \t", "scale = 2"},         {"a b", "a b"},
      {"\rscale\r", "\rscale\r"},  // a carriage return is no blank
  };
  for (const auto& c : cases) EXPECT_EQ(TrimBlanks(c.text), c.trimmed) << '"' << c.text << '"';
}

TEST(SettingsWords, OnlyAsciiLettersAreLowered) {
  EXPECT_EQ(AsciiLower("Left Shift"), "left shift");
  EXPECT_EQ(AsciiLower("[KEYS]"), "[keys]");
  // These four marks sit just outside A to Z and a to z in ASCII, so a range one character too
  // wide fails here.
  EXPECT_EQ(AsciiLower("F11 @[`{"), "f11 @[`{");
  EXPECT_EQ(AsciiLower("\xC3\x84Z"), "\xC3\x84z");  // UTF-8 bytes stay as they are
}

}  // namespace
}  // namespace velmora
