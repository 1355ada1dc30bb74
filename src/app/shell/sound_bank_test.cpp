#include "app/shell/sound_bank.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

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
  EXPECT_EQ(sources, played) << "a sound the game does not play, or one it plays without a source";

  SoundBank bank;
  const std::vector<std::string> problems = bank.Load(VELMORA_BINARY_DIR);
  EXPECT_TRUE(problems.empty()) << problems.front();
  for (int i = 0; i < kCueCount; ++i) EXPECT_GT(bank.effects()[i].count, 0) << kCueSoundNames[i];
  EXPECT_EQ(bank.music()[static_cast<int>(Music::kNone)].count, 0);
  // A second of music at least: the loops are played whole.
  EXPECT_GE(bank.music()[static_cast<int>(Music::kTitle)].count, 24000);
  EXPECT_GE(bank.music()[static_cast<int>(Music::kPlay)].count, 24000);
}

TEST(SoundBank, AFolderWithoutSoundsLeavesEveryOneSilentAndSaysSoOnce) {
  SoundBank bank;
  const std::vector<std::string> problems = bank.Load(VELMORA_SOURCE_DIR "/no/such/folder");
  ASSERT_EQ(problems.size(), static_cast<size_t>(kCueCount + kMusicCount - 1)) << "one line a file";
  EXPECT_EQ(problems[2], VELMORA_SOURCE_DIR "/no/such/folder/sound/swing.wav: No such file or directory");
  for (int i = 0; i < kCueCount; ++i) EXPECT_EQ(bank.effects()[i].count, 0);
  EXPECT_EQ(SoundPath("", "swing"), "sound/swing.wav");
}

}  // namespace
}  // namespace velmora
