/*
 * Loads the bank from the built sounds and from folders with parts missing, and checks both the
 * reported lines and which clips hold samples. The broken folders are made afresh in scratch space
 * from copies of the built files.
 */
#include "app/shell/sound_bank.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "testing/test_support.h"

namespace velmora {
namespace {

TEST(SoundBank, EverySoundTheGamePlaysHasItsSourceAndLoadsFromTheBuild) {
  std::set<std::string> sources;
  for (const auto& entry : std::filesystem::directory_iterator(VELMORA_SOURCE_DIR "/data/sound")) {
    if (entry.path().extension() == ".txt") sources.insert(entry.path().stem().string());
  }
  std::set<std::string> played;
  for (const char* name : kCueSoundNames) played.insert(name);
  for (const char* name : kMusicSoundNames) {
    if (name != nullptr) played.insert(name);
  }
  // Comparing whole sets catches a mismatch in either direction.
  EXPECT_EQ(sources, played) << "a sound the game does not play, or one it plays without a source";

  SoundBank bank;
  const std::vector<std::string> problems = bank.Load(VELMORA_BINARY_DIR);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  for (int i = 0; i < kCueCount; ++i) EXPECT_GT(bank.effects()[i].count, 0) << kCueSoundNames[i];
  // This track has no file by design, so it is empty without being a problem.
  EXPECT_EQ(bank.music()[static_cast<int>(Music::kNone)].count, 0);
  // A second of music at least: the loops are played whole.
  EXPECT_GE(bank.music()[static_cast<int>(Music::kTitle)].count, 24000);
  EXPECT_GE(bank.music()[static_cast<int>(Music::kPlay)].count, 24000);
}

// No sound folder is said once, not once for each of its sixteen files; a
// folder that lacks some files names each of them.
TEST(SoundBank, AMissingFolderIsSaidOnceAndEachMissingFileOnce) {
  namespace fs = std::filesystem;
  const std::string base = testing::ScratchDir() + "/sound-bank";
  // Leftovers of an earlier run must go, as copy_file fails when its target exists.
  fs::remove_all(base);
  fs::create_directories(base + "/no-folder");
  fs::create_directories(base + "/a-file");
  // The temporary stream closes at the end of this statement, so the file is complete before any
  // load.
  std::ofstream(base + "/a-file/sound") << "not a folder";
  fs::create_directories(base + "/one-short/sound");
  // With every effect copied here and the title music next, play_loop is the only file lacking.
  for (const char* name : kCueSoundNames) fs::copy_file(SoundPath(VELMORA_BINARY_DIR, name), SoundPath(base + "/one-short", name));
  fs::copy_file(SoundPath(VELMORA_BINARY_DIR, "title_theme"), SoundPath(base + "/one-short", "title_theme"));
  const struct {
    std::string folder;
    std::vector<std::string> said;
    bool swingHeard;
  } cases[] = {
      {base + "/no-folder", {base + "/no-folder/sound: No such file or directory; every sound stays silent"}, false},
      {base + "/a-file", {base + "/a-file/sound: not a folder; every sound stays silent"}, false},
      {base + "/one-short",
       {base + "/one-short/sound/play_loop.wav: No such file or directory; that sound stays silent"},
       true},
  };
  for (const auto& c : cases) {
    // A new bank for each case, so no sound carries over from the one before.
    SoundBank bank;
    EXPECT_EQ(bank.Load(c.folder), c.said) << c.folder;
    EXPECT_EQ(bank.effects()[static_cast<int>(Cue::kSwing)].count > 0, c.swingHeard) << c.folder;
    // Silent in all three cases: the first two have no folder to read, and the third lacks just
    // this file.
    EXPECT_EQ(bank.music()[static_cast<int>(Music::kPlay)].count, 0) << c.folder;
  }
  // An empty folder must add no leading slash, which would turn the relative path into one from
  // the root.
  EXPECT_EQ(SoundPath("", "swing"), "sound/swing.wav");
}

}  // namespace
}  // namespace velmora
