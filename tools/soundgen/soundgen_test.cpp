#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "soundgen/synth.h"

namespace soundgen {
namespace {

std::vector<int16_t> Render(const std::string& source) {
  std::vector<int16_t> samples;
  std::string error;
  EXPECT_TRUE(RenderSound(source, samples, error)) << error;
  return samples;
}

std::string SourceText(const std::string& name) {
  std::ifstream in(VELMORA_SOURCE_DIR "/data/sound/" + name + ".txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SoundGen, ASquareToneDecaysFromItsPeakAsWorkedByHand) {
  // 1 ms at 1000 Hz: 24 samples, one period, positive for the first 13
  // (the phase reaches half a turn just after sample 12); the decay is
  // linear from full at sample 0, which is the loudest and so lands on half
  // of full scale, 16383.
  const std::vector<int16_t> s = Render("peak 50\ntone square 0 1 1000 1000 100 0\n");
  ASSERT_EQ(s.size(), 24u);
  EXPECT_EQ(s[0], 16383);
  EXPECT_EQ(s[6], 12287);   // 18/24 of the way up: 16383 × 0.75, truncated twice
  EXPECT_EQ(s[13], -7508);  // 11/24 of the envelope, below zero
  EXPECT_GT(s[12], 0);
}

TEST(SoundGen, NotesSoundAtTheirPitch) {
  const struct {
    const char* note;
    int periods;  // in one second
  } cases[] = {{"A4", 440}, {"A5", 880}, {"A3", 220}, {"Bb4", 466}, {"Cs5", 554}, {"C4", 261}};
  for (const auto& c : cases) {
    const std::vector<int16_t> s =
        Render(std::string("peak 50\nstep 1000\nlength 1\ninstrument a square 50 0 0\nnotes a ") + c.note + "\n");
    ASSERT_EQ(s.size(), 24000u);
    int falls = 0;
    for (size_t i = 1; i < s.size(); ++i) falls += s[i - 1] > 0 && s[i] < 0;
    EXPECT_NEAR(falls, c.periods, 1) << c.note;
  }
}

TEST(SoundGen, ABadSourceIsRefusedWithItsLine) {
  const struct {
    const char* source;
    const char* error;
  } cases[] = {
      {"peak 50\nbeep\n", "line 2: unknown command beep"},
      {"peak 96\n", "line 1: peak takes a percent from 1 to 95"},
      {"peak 50\n\n# a comment\ntone square 0 10 1000 1000 50 20\n", "line 4: the attack must be shorter than the tone"},
      {"peak 50\ntone hum 0 10 1000 1000 50\n", "line 2: unknown wave hum"},
      {"peak 50\ntone square 0 10 1000 13000 50\n", "line 2: a tone's number is out of range"},
      {"peak 50\nnotes x C4\n", "line 2: no instrument x"},
      {"peak 50\ninstrument a sine 50 1 1\nnotes a H4\n", "line 3: not a note: H4"},
      {"tone square 0 10 1000 1000 50\n", "no peak"},
      {"peak 50\nstep 100\nlength 2\ninstrument a sine 50 1 1\nnotes a C4 D4 E4\n", "a has more steps than the length"},
      {"peak 50\ninstrument a sine 50 1 1\nnotes a C4\n", "music needs step and length"},
      {"peak 50\n", "a sound is either tones or instruments and notes"},
  };
  for (const auto& c : cases) {
    std::vector<int16_t> samples;
    std::string error;
    EXPECT_FALSE(RenderSound(c.source, samples, error)) << c.source;
    EXPECT_EQ(error, c.error) << c.source;
  }
}

TEST(SoundGen, NoSoundOfTheGameIsClippedOrLost) {
  std::set<std::string> sources;
  for (const auto& entry : std::filesystem::directory_iterator(VELMORA_SOURCE_DIR "/data/sound")) {
    if (entry.path().extension() == ".txt") sources.insert(entry.path().stem().string());
  }
  ASSERT_FALSE(sources.empty());
  size_t bytes = 0;
  for (const std::string& name : sources) {
    const std::vector<int16_t> s = Render(SourceText(name));
    bytes += EncodeWav(s).size();
    int32_t loudest = 0;
    for (int16_t v : s) loudest = std::max<int32_t>(loudest, v < 0 ? -v : v);
    EXPECT_LE(loudest, 32767 * 95 / 100) << name << ": headroom for the mix";
    EXPECT_GT(loudest, 32767 / 4) << name << ": too quiet beside the others";
  }
  EXPECT_LT(bytes, size_t{1400000}) << "the page downloads them too";
}

TEST(SoundGen, TheLoopsHaveNoSeam) {
  for (const char* name : {"title_theme", "play_loop"}) {
    const std::vector<int16_t> s = Render(SourceText(name));
    ASSERT_GT(s.size(), 2u);
    // From the last sample to the first is a step like any other.
    int32_t widestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) widestStep = std::max<int32_t>(widestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), widestStep) << name;
    // And the sound at the end goes on over the start: the tails of the last
    // notes are there, not silence.
    EXPECT_NE(s.front(), 0) << name;
  }
}

}  // namespace
}  // namespace soundgen
