#include "app/shell/settings_text.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(SettingsText, OneValueChangesAndEverythingElseStays) {
  const struct {
    const char* before;
    const char* section;
    const char* name;
    const char* value;
    const char* after;
  } cases[] = {
      // The value in place, its comment and the spacing before it kept.
      {"# mine\nscale = 2            # 1 to 8\nfullscreen = no\n", "window", "scale", "3",
       "# mine\nscale = 3            # 1 to 8\nfullscreen = no\n"},
      {"Scale=auto\n", "window", "scale", "4", "Scale= 4\n"},
      // Later lines win, so the last is the one changed.
      {"scale = 1\nscale = 2\n", "window", "scale", "5", "scale = 1\nscale = 5\n"},
      // Unknown lines, broken lines and other sections are left alone.
      {"volume = 11\n[keys]\nup = W\n[odd]\nscale = 9\n", "window", "scale", "2",
       "volume = 11\nscale = 2\n[keys]\nup = W\n[odd]\nscale = 9\n"},
      {"[window]\nfullscreen = no\n\n[keys]\nsword = Q\n", "keys", "sword", "Space",
       "[window]\nfullscreen = no\n\n[keys]\nsword = Space\n"},
      {"[window]\nfullscreen = no\n\n[keys]\nsword = Q\n", "keys", "bomb", "V",
       "[window]\nfullscreen = no\n\n[keys]\nsword = Q\nbomb = V\n"},
      {"[window]\nfullscreen = no\n\n[keys]\n", "window", "rumble", "no",
       "[window]\nfullscreen = no\nrumble = no\n\n[keys]\n"},
      // Not there: the section is made at the end.
      {"scale = 2\n", "keys", "up", "W", "scale = 2\n\n[keys]\nup = W\n"},
      {"scale = 2", "keys", "up", "W", "scale = 2\n\n[keys]\nup = W\n"},
      {"", "window", "scale", "2", "scale = 2\n"},
      {"[keys]\nup = W\n", "window", "autopause", "no", "autopause = no\n[keys]\nup = W\n"},
      // Windows line ends stay Windows line ends.
      {"# a\r\nscale = 1\r\n", "window", "scale", "2", "# a\r\nscale = 2\r\n"},
      {"# a\r\n", "window", "scale", "2", "# a\r\nscale = 2\r\n"},
      // A commented-out setting is a comment, not the setting.
      {"# scale = 3\n", "window", "scale", "2", "# scale = 3\nscale = 2\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SetSettingInText(c.before, c.section, c.name, c.value), c.after) << c.before;
  }
}

}  // namespace
}  // namespace velmora
