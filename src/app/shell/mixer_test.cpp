#include "app/shell/mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora {
namespace {

// A mixer whose every effect and track is empty but those a test gives.
struct Sounds {
  SoundClip effects[kCueCount] = {};
  SoundClip music[kMusicCount] = {};
  std::vector<std::vector<int16_t>> kept;

  void Effect(Cue cue, std::vector<int16_t> samples) { effects[static_cast<int>(cue)] = Keep(std::move(samples)); }
  void Track(Music music_, std::vector<int16_t> samples) { music[static_cast<int>(music_)] = Keep(std::move(samples)); }
  SoundClip Keep(std::vector<int16_t> samples) {
    kept.reserve(16);
    kept.push_back(std::move(samples));
    return {kept.back().data(), static_cast<int32_t>(kept.back().size())};
  }
};

std::vector<int16_t> Pull(Mixer& mixer, int frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames), 12345);
  mixer.Render(out.data(), frames);
  return out;
}

using Samples = std::vector<int16_t>;

TEST(SoftClip, PassesBelowTheKneeAndBendsAboveItShortOfFullScale) {
  const struct {
    int32_t in;
    int16_t out;
  } cases[] = {
      {0, 0},           {1000, 1000},     {-1000, -1000},   {24576, 24576}, {-24576, -24576},
      // 8191 over the knee, with 8191 of room: half the room, 4095.
      {32767, 28671},   {-32767, -28671},
      {1000000, 0},  // far over: close to full scale, never on it
  };
  for (const auto& c : cases) {
    if (c.in == 1000000) {
      EXPECT_GE(SoftClip(c.in), 32690);
      EXPECT_LT(SoftClip(c.in), 32767);
      EXPECT_EQ(SoftClip(-c.in), -SoftClip(c.in));
    } else {
      EXPECT_EQ(SoftClip(c.in), c.out) << c.in;
    }
  }
  EXPECT_LT(SoftClip(8 * 32767 + 32767), 32767) << "eight voices and the music at full scale";
}

TEST(Mixer, VolumeStepsRunFromSilenceToTheSoundAsMade) {
  EXPECT_EQ(VolumeGain(10), 32768);
  EXPECT_EQ(VolumeGain(0), 0);
  EXPECT_EQ(VolumeGain(11), 32768) << "clamped";
  EXPECT_EQ(VolumeGain(-3), 0) << "clamped";
  for (int v = 1; v <= 10; ++v) EXPECT_GT(VolumeGain(v), VolumeGain(v - 1)) << v;

  Sounds sounds;
  sounds.Effect(Cue::kSwing, {10000, -10000});
  Mixer mixer(sounds.effects, sounds.music);
  mixer.SetEffectsVolume(5);
  mixer.Play(Cue::kSwing);
  // 10000 × 7772 / 32768 = 2371.8, truncated; the arithmetic shift floors
  // the negative one.
  EXPECT_EQ(Pull(mixer, 3), (Samples{2371, -2372, 0}));
}

TEST(Mixer, EffectsStartAtTheNextSampleAndAddUp) {
  Sounds sounds;
  sounds.Effect(Cue::kThrow, {1000, 2000, 3000});
  sounds.Effect(Cue::kBombDrop, {500, 500});
  Mixer mixer(sounds.effects, sounds.music);
  EXPECT_EQ(Pull(mixer, 2), (Samples{0, 0})) << "nothing plays";
  mixer.Play(Cue::kThrow);
  mixer.Play(Cue::kBombDrop);
  EXPECT_EQ(Pull(mixer, 4), (Samples{1500, 2500, 3000, 0}));
}

TEST(Mixer, EachCueKeepsToItsPolicy) {
  Sounds sounds;
  sounds.Effect(Cue::kSwing, {10, 20, 30, 40, 50});
  sounds.Effect(Cue::kScarabHurt, {100, 100, 100, 100});
  Mixer mixer(sounds.effects, sounds.music);

  // A swing cuts the swing before it short and starts over.
  mixer.Play(Cue::kSwing);
  EXPECT_EQ(Pull(mixer, 2), (Samples{10, 20}));
  mixer.Play(Cue::kSwing);
  EXPECT_EQ(Pull(mixer, 6), (Samples{10, 20, 30, 40, 50, 0}));

  // Hurt scarabs sound together, three at most: a fourth takes the place of
  // the oldest, so three still sound.
  mixer.Play(Cue::kScarabHurt);
  EXPECT_EQ(Pull(mixer, 1), (Samples{100}));
  mixer.Play(Cue::kScarabHurt);
  mixer.Play(Cue::kScarabHurt);
  EXPECT_EQ(Pull(mixer, 1), (Samples{300}));
  mixer.Play(Cue::kScarabHurt);
  // The first one started over; the two others are one sample in.
  EXPECT_EQ(Pull(mixer, 4), (Samples{300, 300, 300, 100}));
}

TEST(Mixer, WhenEveryVoiceSoundsTheOldestGivesWay) {
  Sounds sounds;
  const Cue cues[] = {Cue::kStart, Cue::kReady, Cue::kSwing, Cue::kThrow, Cue::kBombDrop,
                      Cue::kBombBurst, Cue::kHeroHurt, Cue::kLifeLost, Cue::kDryClick};
  for (Cue cue : cues) sounds.Effect(cue, Samples(10, 1));
  sounds.Effect(Cue::kStart, Samples(10, 1000));
  Mixer mixer(sounds.effects, sounds.music);
  for (Cue cue : cues) {
    mixer.Play(cue);
    Pull(mixer, 1);
  }
  // Nine cues on eight voices: the start, the first, was cut; the eight
  // others sound, each at 1.
  EXPECT_EQ(Pull(mixer, 1), (Samples{8}));
}

TEST(Mixer, MusicLoopsAndAChangeFadesTheOldTrackOut) {
  Sounds sounds;
  sounds.Track(Music::kTitle, {1, 2, 3});
  Mixer mixer(sounds.effects, sounds.music);
  mixer.SetMusic(Music::kTitle);
  EXPECT_EQ(Pull(mixer, 7), (Samples{1, 2, 3, 1, 2, 3, 1}));
  mixer.SetMusic(Music::kTitle);
  EXPECT_EQ(Pull(mixer, 2), (Samples{2, 3})) << "the same music goes on where it is";

  Sounds loud;
  loud.Track(Music::kTitle, Samples(1000, 1000));
  loud.Track(Music::kPlay, Samples(1000, 10));
  Mixer fader(loud.effects, loud.music);
  fader.SetMusic(Music::kTitle);
  Pull(fader, 5);
  fader.SetMusic(Music::kPlay);
  const Samples out = Pull(fader, 500);
  EXPECT_EQ(out[0], 1010) << "the fade starts at full";
  EXPECT_EQ(out[240], 510) << "halfway through the 480 samples of the fade";
  EXPECT_EQ(out[480], 10) << "only the new track is left";
  fader.SetMusic(Music::kNone);
  EXPECT_EQ(Pull(fader, 481)[480], 0);
}

TEST(Mixer, MuteSilencesWhatPlaysOnAndPauseHoldsItWhereItIs) {
  Sounds sounds;
  sounds.Effect(Cue::kLifeLost, {1, 2, 3, 4, 5, 6});
  Mixer mixer(sounds.effects, sounds.music);
  mixer.Play(Cue::kLifeLost);
  EXPECT_EQ(Pull(mixer, 1), (Samples{1}));
  mixer.SetMuted(true);
  EXPECT_EQ(Pull(mixer, 2), (Samples{0, 0}));
  mixer.SetMuted(false);
  EXPECT_EQ(Pull(mixer, 1), (Samples{4})) << "muted, it played on";
  mixer.SetPaused(true);
  EXPECT_EQ(Pull(mixer, 2), (Samples{0, 0}));
  mixer.SetPaused(false);
  EXPECT_EQ(Pull(mixer, 3), (Samples{5, 6, 0})) << "paused, it waited";
}

TEST(Mixer, AMissingSoundIsSilentAndAFullRingDropsCommands) {
  Sounds sounds;  // every clip empty, as when no file could be read
  sounds.Effect(Cue::kDryClick, {7});
  Mixer mixer(sounds.effects, sounds.music);
  mixer.Play(Cue::kSwing);
  mixer.SetMusic(Music::kPlay);
  EXPECT_EQ(Pull(mixer, 2), (Samples{0, 0}));
  // No audio thread takes the commands: the game goes on, the surplus is lost.
  for (int i = 0; i < 1000; ++i) mixer.Play(Cue::kSwing);
  mixer.Play(Cue::kDryClick);  // one too many
  EXPECT_EQ(Pull(mixer, 1), (Samples{0}));
  mixer.Play(Cue::kDryClick);
  EXPECT_EQ(Pull(mixer, 1), (Samples{7})) << "after the ring is emptied, commands come through again";
}

}  // namespace
}  // namespace velmora
