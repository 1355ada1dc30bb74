/*
 * Writes small settings files, or puts something unreadable in their place, has ReadSettings lay
 * them over a default-made Settings, and checks two results together: the messages returned and
 * the values left standing. Bindings are judged by their effect, through Translate, not by looking
 * into the key map. Two cases need no file: one asks CannotBind about keys by name, the other sets
 * the environment and asks SettingsPath. Line numbers in the expected messages count the lines of
 * the text written, so a line added to a sample shifts those after it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/sdl/settings.h"
#include "testing/test_support.h"

namespace velmora {
namespace {

using testing::WriteScratchFile;

// Asks for up to 100 messages, more than these samples can cause, so no broken line hides behind
// the closing count. The path is not handed back: a case that compares whole messages writes its
// file itself.
std::vector<std::string> Read(const std::string& name, const std::string& text, Settings& settings) {
  return ReadSettings(WriteScratchFile(name, text), settings, 100);
}

TEST(SettingsTest, AMissingFileLeavesTheDefaultsAndSaysNothing) {
  Settings settings;
  // The folder is missing as well as the file, and still there is no message. The values below are
  // what a skipped line leaves in place in the later cases.
  EXPECT_TRUE(ReadSettings(testing::ScratchDir() + "/none/settings.ini", settings).empty());
  EXPECT_EQ(settings.scale, 1);
  EXPECT_FALSE(settings.scaleAuto);
  EXPECT_FALSE(settings.fullscreen);
  EXPECT_TRUE(settings.autopause);
  EXPECT_EQ(settings.keys.Translate('z', VK_Z_KEY), VK_Z_KEY);
  EXPECT_EQ(settings.sound.effectsVolume, 10);
  EXPECT_EQ(settings.sound.musicVolume, 10);
  EXPECT_FALSE(settings.sound.muted);
  EXPECT_TRUE(settings.sound.music);
}

TEST(SettingsTest, TheSoundsVolumesAndMute) {
  Settings settings;
  const std::string path = WriteScratchFile("sound.ini",
                                            "effects-volume = 7\n"    // 1
                                            "music-volume = 0\n"      // 2
                                            "mute = yes\n"            // 3
                                            "music-volume = 11\n"     // 4: past 10
                                            "effects-volume = -1\n"   // 5
                                            "effects-volume = 5.5\n"  // 6
                                            "mute = loud\n"           // 7
                                            "[keys]\n"                // 8
                                            "sword = M\n");           // 9: M is the window's
  // Read with the default cap, which the five broken lines just fill: a sixth would come back as a
  // count and not by name.
  const auto problems = ReadSettings(path, settings);
  ASSERT_EQ(problems.size(), 5u);
  EXPECT_EQ(problems[0], path + ":4: music-volume takes a whole number from 0 to 10, got '11'; skipped");
  EXPECT_EQ(problems[1], path + ":5: effects-volume takes a whole number from 0 to 10, got '-1'; skipped");
  EXPECT_EQ(problems[2], path + ":6: effects-volume takes a whole number from 0 to 10, got '5.5'; skipped");
  EXPECT_EQ(problems[3], path + ":7: mute takes yes or no, got 'loud'; skipped");
  EXPECT_EQ(problems[4], path + ":9: 'M' is kept for the menu, pausing, fullscreen and muting and cannot be bound; skipped");
  EXPECT_EQ(settings.sound.effectsVolume, 7);
  EXPECT_EQ(settings.sound.musicVolume, 0);
  EXPECT_TRUE(settings.sound.muted);
}

// The keys play keeps for itself are refused a binding by their SDL names,
// those with a character and those without (F11, Pause) alike; their
// neighbours are not.
TEST(SettingsTest, OnlyTheShellsKeysAreKeptFromBindings) {
  for (const char* kept : {"P", "Pause", "F11", "Escape", "M"}) {
    const SDL_Keycode key = SDL_GetKeyFromName(kept);
    // A name SDL does not know would give SDLK_UNKNOWN, and the check after it would then say
    // nothing about the key meant.
    ASSERT_NE(key, SDLK_UNKNOWN) << kept;
    EXPECT_EQ(CannotBind(key, kept),
              "'" + std::string(kept) + "' is kept for the menu, pausing, fullscreen and muting and cannot be bound");
  }
  // F10 and F12 lie on either side of F11, and N and O between M and P, so a test for a range of
  // keys in place of single ones would show here.
  for (const char* free : {"Return", "Keypad Enter", "Space", "F10", "F12", "N", "O"}) {
    const SDL_Keycode key = SDL_GetKeyFromName(free);
    ASSERT_NE(key, SDLK_UNKNOWN) << free;
    EXPECT_EQ(CannotBind(key, free), "") << free;
  }
}

TEST(SettingsTest, WindowSettingsAndBindingsByKeyName) {
  Settings settings;
  const auto problems = Read("good.ini",
                             "\xEF\xBB\xBF# written by hand\r\n"
                             "scale = 3\n"
                             "  FullScreen=YES   # a comment after the value\n"
                             "autopause = off\n"
                             "; an ini comment\n"
                             "\n"
                             "[keys]\n"
                             "up = W, Up\n"
                             "sword = Left Shift\n"
                             "start = Return\n",
                             settings);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(settings.scale, 3);
  EXPECT_TRUE(settings.fullscreen);
  EXPECT_FALSE(settings.autopause);
  // Translate takes SDL's key and the code that key gives when nothing is bound to it, and returns
  // the code the game hears. A binding replaces the action's keys: Up still works because the line
  // lists it beside W, while Z and Space, left out of theirs, give kNone. X keeps its action,
  // which no line names.
  EXPECT_EQ(settings.keys.Translate(SDLK_w, 'W'), VK_UP_KEY);
  EXPECT_EQ(settings.keys.Translate(SDLK_UP, VK_UP_KEY), VK_UP_KEY);
  EXPECT_EQ(settings.keys.Translate(SDLK_LSHIFT, 16), VK_Z_KEY);
  EXPECT_EQ(settings.keys.Translate(SDLK_z, VK_Z_KEY), key::kNone);
  EXPECT_EQ(settings.keys.Translate(SDLK_RETURN, 13), VK_SPACE_KEY);
  EXPECT_EQ(settings.keys.Translate(SDLK_SPACE, VK_SPACE_KEY), key::kNone);
  EXPECT_EQ(settings.keys.Translate(SDLK_x, VK_X_KEY), VK_X_KEY);

  Settings automatic;
  // The same names are also taken under a [window] header.
  EXPECT_TRUE(Read("auto.ini", "[window]\nscale = Auto\n", automatic).empty());
  EXPECT_TRUE(automatic.scaleAuto);
}

TEST(SettingsTest, EachBrokenLineIsNamedOnceAndSkipped) {
  Settings settings;
  const std::string path = WriteScratchFile("broken.ini",
                                            "scale = 9\n"              // 1
                                            "scale = 2\n"              // 2: fine
                                            "fullscreen = maybe\n"     // 3
                                            "volume = 11\n"            // 4
                                            "just words\n"             // 5
                                            "autopause =\n"            // 6
                                            "[sound]\n"                // 7
                                            "volume = 3\n"             // 8: said at 7
                                            "[keys\n"                  // 9
                                            "[keys]\n"                 // 10
                                            "jump = Space\n"           // 11
                                            "up = NoSuchKey\n"         // 12
                                            "left = A, B, C\n"         // 13
                                            "right = P\n"              // 14
                                            "down = F11\n"             // 15
                                            "bomb = Q, Q\n"            // 16
                                            "sword = S\n"              // 17: fine
                                            "throw = S\n"              // 18
                                            "throw = ,D\n"             // 19
                                            "throw = D\n"              // 20: fine
                                            "bomb = Left Alt\n"        // 21
                                            "start = Q, Right Alt\n"); // 22
  const auto problems = ReadSettings(path, settings, 100);
  const int expected[] = {1, 3, 4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 16, 18, 19, 21, 22};
  // Must stop the test on a mismatch, since the loop below indexes expected by the number of
  // problems. Of the 22 lines, 2, 10, 17 and 20 are good and 8 is covered by the message for its
  // unknown section, which leaves 17.
  ASSERT_EQ(problems.size(), std::size(expected));
  for (size_t i = 0; i < problems.size(); ++i) {
    EXPECT_EQ(problems[i].rfind(path + ":" + std::to_string(expected[i]) + ": ", 0), 0u) << problems[i];
  }
  EXPECT_NE(problems[0].find("1 to 8"), std::string::npos) << problems[0];
  EXPECT_NE(problems[8].find("NoSuchKey"), std::string::npos) << problems[8];
  EXPECT_NE(problems[13].find("already bound to sword"), std::string::npos) << problems[13];
  // The good lines still count, and a skipped binding leaves its action as it was.
  EXPECT_EQ(settings.scale, 2);
  EXPECT_FALSE(settings.fullscreen);
  EXPECT_EQ(settings.keys.Translate(SDLK_s, 'S'), VK_Z_KEY);
  EXPECT_EQ(settings.keys.Translate(SDLK_d, 'D'), VK_X_KEY);
  // Three keys are too many for one action, and the line falls as a whole: A is not bound as the
  // first of them.
  EXPECT_EQ(settings.keys.Translate(SDLK_a, 'A'), 'A');
  EXPECT_EQ(settings.keys.Translate(SDLK_LEFT, VK_LEFT_KEY), VK_LEFT_KEY);
  EXPECT_EQ(settings.keys.Translate(SDLK_LALT, 18), 18u) << "Alt is bound to nothing";
  EXPECT_EQ(settings.keys.Translate(SDLK_SPACE, VK_SPACE_KEY), VK_SPACE_KEY) << "start stays on Space";
}

// A settings file may come from anywhere (copied from a forum post): what
// it holds reaches the terminal escaped, never as its raw bytes.
TEST(SettingsTest, WhatABrokenLineHoldsIsShownEscaped) {
  Settings settings;
  // The literal after \x9b is split because a hex escape takes in every hex digit that follows,
  // and would swallow the 31.
  const auto problems = Read("escapes.ini",
                             "scale = \x1b[2J\n"
                             "fullscreen = \x1b]0;title\x07\n"
                             "\x1b[31m = 1\n"
                             "[\x9b" "31m]\n"
                             "[keys]\n"
                             "\x1b" "up = W\n"
                             "up = \x1b[A\n"
                             "down = \xff\n",
                             settings);
  // Eight lines, of which only [keys] is good.
  ASSERT_EQ(problems.size(), 7u);
  for (const std::string& problem : problems) {
    for (const char c : problem) {
      // Printable ASCII runs from 0x20 to 0x7E. The cast gives bytes from 0x80 up their value of
      // 128 to 255 where char is signed, so a failure prints the real byte.
      const auto byte = static_cast<unsigned char>(c);
      EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << "a raw byte " << int{byte} << " in: " << problem;
    }
  }
  EXPECT_NE(problems[0].find("\\x1b[2J"), std::string::npos) << problems[0];
  EXPECT_NE(problems[6].find("\\xff"), std::string::npos) << problems[6];
}

// A file of broken lines names the first five, then counts the rest; the
// good lines among them still count.
TEST(SettingsTest, ManyBrokenLinesAreNamedAFewAndCounted) {
  std::string text;
  for (int i = 0; i < 12; ++i) text += "nonsense\n";
  text += "scale = 3\n";
  Settings settings;
  const std::string path = WriteScratchFile("many.ini", text);
  const auto problems = ReadSettings(path, settings);
  // Twelve broken lines make five messages by number and a sixth for the other 12 - 5 = 7.
  ASSERT_EQ(problems.size(), 6u);
  EXPECT_EQ(problems[0], path + ":1: expected 'name = value'; skipped");
  EXPECT_EQ(problems[4], path + ":5: expected 'name = value'; skipped");
  EXPECT_EQ(problems[5], path + ": and 7 more lines skipped");
  EXPECT_EQ(settings.scale, 3);
}

// A settings file is a few lines: one of 2 GiB (sparse, no disk taken) is
// refused at once, none of it read, with one message.
TEST(SettingsTest, AFileOverOneMebibyteIsRefusedUnread) {
  const std::string path = testing::ScratchDir() + "/huge.ini";
  const std::string limit = testing::ScratchDir() + "/limit.ini";
  // 2G is 2147483648, one more than a signed 32-bit integer holds, so a size cut to 32 bits would
  // not give the message below. 1M is exactly the limit, which is still allowed.
  ASSERT_EQ(std::system(("truncate -s 2G '" + path + "' && truncate -s 1M '" + limit + "'").c_str()), 0);
  Settings settings;
  const auto problems = ReadSettings(path, settings);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], path + ": is 2147483648 bytes, over the 1048576 a settings file may be; none of it was read");
  // 1 MiB of NUL bytes is read: one line that is no setting.
  const auto atLimit = ReadSettings(limit, settings);
  ASSERT_EQ(atLimit.size(), 1u);
  EXPECT_EQ(atLimit[0].rfind(limit + ":1: ", 0), 0u) << atLimit[0];
}

// Anything but a regular file in its place is said once, with what it is,
// as for the stage and the sheets.
TEST(SettingsTest, AFileThatCannotBeReadIsSaidOnceWithWhatItIs) {
  const std::string dir = testing::ScratchDir();
  // The old FIFO is removed first because mkfifo fails on a name that exists. Opening a FIFO for
  // reading normally waits for a writer, and none comes here: a reader that did not check the kind
  // of file would hang.
  ASSERT_EQ(std::system(("cd '" + dir + "' && rm -f settings-fifo.ini && mkfifo settings-fifo.ini").c_str()), 0);
  const struct {
    std::string path;
    std::string said;
  } cases[] = {
      {dir, dir + ": " + std::strerror(EISDIR)},
      {dir + "/settings-fifo.ini", dir + "/settings-fifo.ini: a FIFO, not a regular file"},
      {"/dev/null", "/dev/null: a device, not a regular file"},
  };
  for (const auto& c : cases) {
    Settings settings;
    // Comparing the whole vector checks the text and that there is just one message.
    EXPECT_EQ(ReadSettings(c.path, settings), std::vector<std::string>{c.said}) << c.path;
  }
}

TEST(SettingsTest, TheFileLivesInTheUsersConfigFolder) {
  // nullptr stands for a variable that is unset, as distinct from one set to an empty string.
  struct Case {
    const char* config;
    const char* home;
    std::string expected;
  } cases[] = {
      {"/x/conf", "/home/u", "/x/conf/velmora/settings.ini"},
      {nullptr, "/home/u", "/home/u/.config/velmora/settings.ini"},
      {"", "/home/u", "/home/u/.config/velmora/settings.ini"},
      {"relative", "/home/u", "/home/u/.config/velmora/settings.ini"},  // not absolute: to be ignored
      {nullptr, nullptr, ""},
  };
  const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
  const char* savedHome = std::getenv("HOME");
  // Copied before the loop, since setenv and unsetenv may overwrite or free what getenv pointed
  // to. Afterwards the pointers serve only to tell unset from empty.
  const std::string config = savedConfig != nullptr ? savedConfig : "";
  const std::string home = savedHome != nullptr ? savedHome : "";
  for (const Case& c : cases) {
    c.config != nullptr ? setenv("XDG_CONFIG_HOME", c.config, 1) : unsetenv("XDG_CONFIG_HOME");
    c.home != nullptr ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    // EXPECT and not ASSERT: a failed case must not leave the test before the variables are put
    // back below.
    EXPECT_EQ(SettingsPath(), c.expected) << (c.config ? c.config : "(unset)");
  }
  // The environment belongs to the whole process, so tests run after this one would otherwise see
  // the last case, with both variables unset.
  savedConfig != nullptr ? setenv("XDG_CONFIG_HOME", config.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
  savedHome != nullptr ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace velmora
