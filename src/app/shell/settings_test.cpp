/*
 * Checks the settings reader from a file's text to the settings and messages that come out.
 * Holding puts text in a temporary file, ReadOpenedSettings reads it with one-letter key names,
 * and the problems it gives back are compared word for word. Two tests go further: one takes the
 * reader's list of known settings out of an error message and looks each name up in the manual
 * page, the other runs WindowSettings and compares what it prints on standard error.
 */
#include "app/shell/settings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/window_settings.h"

namespace velmora {
namespace {

// Letters by their capitals' codes, which are their virtual keys.
class LetterNaming : public KeyNaming {
 public:
  bool Find(const std::string& name, int32_t& key) const override {
    // "W" gives the code of 'W'. Small letters, digits and longer names are unknown, which is what
    // makes "sword = 9" a skipped line below.
    if (name.size() != 1 || name[0] < 'A' || name[0] > 'Z') return false;
    key = name[0];
    return true;
  }
  uint32_t VirtualKey(int32_t key) const override { return static_cast<uint32_t>(key); }
  bool IsAlt(int32_t) const override { return false; }
};

// The reader closes the file, and a tmpfile is deleted when closed, so the caller has nothing to
// remove.
std::FILE* Holding(const std::string& text) {
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  if (file == nullptr) return nullptr;
  std::fwrite(text.data(), 1, text.size(), file);
  // Without this, reading would start behind the text just written.
  std::rewind(file);
  return file;
}

TEST(ReadOpenedSettings, EveryLineIsReadTheLastWithoutItsBreakTooAndTheSkippedOnesCounted) {
  Settings settings;
  const auto problems = ReadOpenedSettings(
      Holding("scale = 3\r\nbogus = 1\n\n[keys]\nup = P\nup = W\nnonsense\nsword = 9\nthrow = Q"), "s.ini",
      settings, LetterNaming(), 2);
  EXPECT_EQ(settings.scale, 3);
  EXPECT_TRUE(settings.scaleGiven);
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "s.ini:2: unknown setting 'bogus' (known: scale, fullscreen, autopause, rumble, "
                          "effects-volume, music-volume, mute, title-keys); skipped",
                          "s.ini:5: 'P' is kept for the menu, pausing, fullscreen and muting and cannot be bound; "
                          "skipped",
                          "s.ini: and 2 more lines skipped",
                      }));
  int32_t keys[kMaxKeysPerAction] = {};
  // The refused P left nothing behind, so W is the action's one key.
  ASSERT_EQ(settings.keys.KeysOf(Action::kUp, keys), 1u);
  EXPECT_EQ(keys[0], 'W');
  // The last line has no line break and is read all the same.
  ASSERT_EQ(settings.keys.KeysOf(Action::kThrow, keys), 1u);
  EXPECT_EQ(keys[0], 'Q');
}

TEST(ReadOpenedSettings, AFileThatCouldNotBeOpenedIsSaidWithTheReason) {
  Settings settings;
  // Set after Settings is built and right before the call, since the reason in the message comes
  // from errno.
  errno = ENOENT;
  const auto problems = ReadOpenedSettings(nullptr, "gone/s.ini", settings, LetterNaming(), 5);
  EXPECT_EQ(problems, std::vector<std::string>{"gone/s.ini: cannot be read: " + std::string(std::strerror(ENOENT))});
  EXPECT_EQ(settings.scale, 1);
}

// What the reader says it knows, from its message for a name it does not.
std::vector<std::string> KnownSettings() {
  Settings settings;
  const auto problems = ReadOpenedSettings(Holding("no-such-setting = 1\n"), "s.ini", settings, LetterNaming(), 1);
  std::vector<std::string> names;
  if (problems.empty()) return names;
  const std::string& said = problems[0];
  const size_t from = said.find("(known: ");
  const size_t to = said.find(')', from);
  if (from == std::string::npos || to == std::string::npos) return names;
  // 8 is the length of "(known: ", so the list starts at the first name and ends before the
  // bracket.
  std::istringstream list(said.substr(from + 8, to - from - 8));
  // Splitting at commas leaves a blank before each later name, as in " fullscreen", which is cut
  // off here.
  for (std::string name; std::getline(list, name, ',');) names.push_back(name.substr(name.find_first_not_of(' ')));
  return names;
}

TEST(ReadOpenedSettings, TheManualPageNamesEverySettingTheFileTakes) {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/dist/linux/velmora.6.in");
  std::ostringstream roff;
  roff << in.rdbuf();
  std::string page;  // its hyphens (roff's "\-") written plainly
  for (const char c : roff.str()) {
    // In "effects\-volume" the backslash is already in the page when the hyphen comes; it is taken
    // off, leaving "effects-volume".
    if (c == '-' && !page.empty() && page.back() == '\\') page.pop_back();
    page += c;
  }
  const std::vector<std::string> names = KnownSettings();
  // An empty list would let the loop below pass without checking a name.
  ASSERT_GE(names.size(), 8u) << "the reader's list of what it knows was not found";
  for (const std::string& name : names) EXPECT_NE(page.find('"' + name + " = "), std::string::npos) << name;
}

// The text the window's reader below finds in its file.
std::string gWindowFileText;

// The parameters carry just the path and the settings, so the text comes through gWindowFileText,
// which must be set before the call.
std::vector<std::string> WindowFileReader(const std::string& path, Settings& settings) {
  return ReadOpenedSettings(Holding(gWindowFileText), path, settings, LetterNaming(), 2);
}

TEST(ReadOpenedSettings, TheWindowSaysEachProblemOnceOnALineOfItsOwn) {
  const struct {
    std::string file;
    std::string said;
  } cases[] = {
      {"scale = 2\n", ""},
      {"scale = 9\n", "velmora: s.ini:1: scale takes a whole number from 1 to 8 or 'auto', got '9'; skipped\n"},
      // Past the lines named the rest are counted, and that count is no
      // line of the file to be skipped.
      {"a\nb\nc\nd\n",
       "velmora: s.ini:1: expected 'name = value'; skipped\n"
       "velmora: s.ini:2: expected 'name = value'; skipped\n"
       "velmora: s.ini: and 2 more lines skipped\n"},
  };
  // Just the program's name, so no option on the command line mixes with what the file says.
  const char* args[] = {"velmora"};
  CommandLine options;
  std::string error;
  ASSERT_TRUE(ParseCommandLine(1, args, options, error)) << error;
  for (const auto& c : cases) {
    gWindowFileText = c.file;
    ::testing::internal::CaptureStderr();
    WindowSettings(options, "s.ini", WindowFileReader);
    // The whole output is compared, so a message printed twice fails as well.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said) << c.file;
  }
}

}  // namespace
}  // namespace velmora
