#pragma once
// The one mixer of every shell: a fixed set of voices for the effects and
// one track of music, mixed to 16-bit mono at the game's rate
// (sound_format.h). The game's thread starts cues and changes the music and
// the settings; the audio thread (or the offline render) pulls samples
// through Render. The two meet in a fixed ring of commands and a few atomic
// settings: Render never allocates, never waits for a lock, and gives the
// same samples for the same calls on every machine (integer arithmetic only).
//
//   game thread:  Play(cue), SetMusic(music), SetEffectsVolume(v),
//                 SetMusicVolume(v), SetMuted(m), SetPaused(p)
//   audio thread: Render(out, frames)
#include <atomic>
#include <cstdint>

#include "app/shell/sound_cues.h"

namespace velmora {

// A sound's samples, owned elsewhere (a SoundBank) for as long as the mixer
// lives. An empty clip is silence.
struct SoundClip {
  const int16_t* samples = nullptr;
  int32_t count = 0;
};

// The volumes of the settings, 0 (silent) to 10 (as the sound was made).
constexpr int kVolumeSteps = 10;

class Mixer {
 public:
  static constexpr int kVoices = 8;

  // `effects` is indexed by Cue, `music` by Music (its kNone entry unused).
  Mixer(const SoundClip (&effects)[kCueCount], const SoundClip (&music)[kMusicCount]);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Game thread. A command that finds the ring full is dropped: the game
  // never waits for the audio.
  void Play(Cue cue);
  void Play(Cues cues);
  // The music from its start; the one playing fades out. The same music
  // again goes on where it is.
  void SetMusic(Music music);
  void SetEffectsVolume(int volume);  // clamped to 0..10
  void SetMusicVolume(int volume);
  void SetMuted(bool muted);    // everything plays on, unheard
  void SetPaused(bool paused);  // everything stops where it is; silence

  // Audio thread: the next `frames` samples.
  void Render(int16_t* out, int frames);

 private:
  struct Voice {
    const int16_t* samples = nullptr;
    int32_t count = 0;
    int32_t at = 0;
    int8_t cue = -1;  // -1: free
    uint32_t started = 0;  // the order of starting, for stealing the oldest
  };
  struct MusicTrack {
    const int16_t* samples = nullptr;
    int32_t count = 0;
    int32_t at = 0;
    int32_t fade = 0;  // samples left of a fade-out, 0 while playing on
    Music music = Music::kNone;
  };
  struct Command {
    uint8_t kind;  // 0: play a cue, 1: the music
    uint8_t value;
  };
  static constexpr uint32_t kRing = 256;

  void Push(Command command);
  void Apply(Command command);
  void Start(int cue);
  // Up to kBlock samples, every voice and the music.
  void MixBlock(int16_t* out, int frames, int32_t effectsGain, int32_t musicGain);
  static constexpr int kBlock = 256;

  SoundClip effects_[kCueCount];
  SoundClip music_[kMusicCount];
  Voice voices_[kVoices];
  MusicTrack track_;   // the music playing
  MusicTrack fading_;  // the music it replaced, fading out
  uint32_t starts_ = 0;

  Command ring_[kRing] = {};
  std::atomic<uint32_t> head_{0};  // written by the game thread
  std::atomic<uint32_t> tail_{0};  // written by the audio thread
  std::atomic<int> effectsVolume_{kVolumeSteps};
  std::atomic<int> musicVolume_{kVolumeSteps};
  std::atomic<bool> muted_{false};
  std::atomic<bool> paused_{false};
};

// The soft clip at the end of the mix: samples up to three quarters of full
// scale pass as they are; above, they bend towards full scale and never
// reach it, so loud moments flatten instead of cracking.
int16_t SoftClip(int32_t sample);

// The gain of a volume step, in 1/32768: about 2.5 dB a step, 0 silent.
int32_t VolumeGain(int volume);

}  // namespace velmora
