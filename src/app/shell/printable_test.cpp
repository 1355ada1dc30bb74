#include "app/shell/printable.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(PrintableTest, EscapesWhatATerminalWouldActOn) {
  const struct {
    std::string input;
    std::string shown;
  } cases[] = {
      {"tick 5", "tick 5"},
      {"\033]0;owned\007\033[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
      {"a\tb\r\n", "a\\tb\\r\\n"},
      {"back\\slash", "back\\\\slash"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"\x7f", "\\x7f"},
      {"caf\xC3\xA9 \xE3\x83\xAC\xF0\x9F\x8E\xAE", "caf\xC3\xA9 \xE3\x83\xAC\xF0\x9F\x8E\xAE"},
      {"\xC2\x9B" "2J", "\\xc2\\x9b2J"},      // C1 control (CSI) in UTF-8
      {"\xC0\xAF", "\\xc0\\xaf"},             // overlong '/'
      {"\xED\xA0\x80", "\\xed\\xa0\\x80"},    // a surrogate
      {"\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
      {"\xE3\x83", "\\xe3\\x83"},             // cut short
      {"\xFF\xFE", "\\xff\\xfe"},
  };
  for (const auto& c : cases) EXPECT_EQ(Printable(c.input), c.shown) << c.shown;
}

TEST(PrintableTest, CutsLongInputAtACharacterWithAnEllipsis) {
  EXPECT_EQ(Printable(std::string(10 * 1000 * 1000, 'x')), std::string(kShownBytes, 'x') + "\xE2\x80\xA6");
  EXPECT_EQ(Printable("abcdef", 6), "abcdef");
  EXPECT_EQ(Printable("abcdefg", 6), "abcdef\xE2\x80\xA6");
  // A three-byte character that would cross the limit is left out whole.
  EXPECT_EQ(Printable("abcde\xE3\x83\xAC", 6), "abcde\xE2\x80\xA6");
}

}  // namespace
}  // namespace velmora
