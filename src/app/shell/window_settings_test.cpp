/*
 * Checks how the file and the command line are layered, with plain functions in place of the file
 * reader. One reader sets known values that differ from the defaults, so that each row shows what
 * an option replaced and what it left alone; the other leaves a mark if it is called.
 */
#include "app/shell/window_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

// A file that asks for scale 3, fullscreen, no autopause, and the sound on.
std::vector<std::string> FileOfThree(const std::string&, Settings& settings) {
  settings.scale = 3;
  settings.scaleGiven = true;
  settings.fullscreen = true;
  settings.fullscreenGiven = true;
  settings.autopause = false;
  return {};
}

// No test expects a scale of 5, so it would show up if this were called.
std::vector<std::string> NotToBeRead(const std::string&, Settings& settings) {
  settings.scale = 5;
  return {};
}

// Puts a program name in front, as argv has one. It uses EXPECT because ASSERT cannot be used in a
// function that returns a value.
CommandLine Parsed(std::vector<const char*> args) {
  args.insert(args.begin(), "velmora");
  CommandLine options;
  std::string error;
  EXPECT_TRUE(ParseCommandLine(static_cast<int>(args.size()), args.data(), options, error)) << error;
  return options;
}

TEST(WindowSettings, TheCommandLineGoesOverTheFileOnlyWhereItChose) {
  // With "auto" the scale goes to 1, not the file's 3, because number and auto flag are copied
  // together. With "--windowed" fullscreen is off but still counts as given.
  const struct {
    std::vector<const char*> args;
    int scale;
    bool scaleAuto;
    bool fullscreen;
    bool autopause;
    bool muted;
    bool music;
  } cases[] = {
      {{}, 3, false, true, false, false, true},
      {{"--scale", "2"}, 2, false, true, false, false, true},
      {{"--scale", "auto"}, 1, true, true, false, false, true},
      {{"--windowed"}, 3, false, false, false, false, true},
      {{"--autopause"}, 3, false, true, true, false, true},
      {{"--mute", "--no-music"}, 3, false, true, false, true, false},
  };
  for (const auto& c : cases) {
    const std::string shown = c.args.empty() ? "(none)" : c.args[0];
    const Settings settings = WindowSettings(Parsed(c.args), "settings.ini", FileOfThree);
    EXPECT_EQ(settings.scale, c.scale) << shown;
    EXPECT_EQ(settings.scaleAuto, c.scaleAuto) << shown;
    EXPECT_TRUE(settings.scaleGiven) << shown;
    EXPECT_EQ(settings.fullscreen, c.fullscreen) << shown;
    EXPECT_TRUE(settings.fullscreenGiven) << shown;
    EXPECT_EQ(settings.autopause, c.autopause) << shown;
    EXPECT_EQ(settings.sound.muted, c.muted) << shown;
    EXPECT_EQ(settings.sound.music, c.music) << shown;
  }
}

TEST(WindowSettings, WithoutAPathNoFileIsReadAndOnlyTheCommandLineCounts) {
  const Settings none = WindowSettings(Parsed({}), "", NotToBeRead);
  EXPECT_EQ(none.scale, 1);
  EXPECT_FALSE(none.scaleGiven) << "the window picks its own scale";
  EXPECT_FALSE(none.fullscreenGiven);
  const Settings given = WindowSettings(Parsed({"--scale", "4", "--fullscreen"}), "", NotToBeRead);
  EXPECT_EQ(given.scale, 4);
  EXPECT_TRUE(given.scaleGiven);
  EXPECT_TRUE(given.fullscreen);
  EXPECT_TRUE(given.fullscreenGiven);
}

}  // namespace
}  // namespace velmora
