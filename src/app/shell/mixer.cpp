#include "app/shell/mixer.h"

#include <algorithm>

namespace velmora {
namespace {

// How many voices a cue may hold at once, and whether a new start cuts the
// one playing short (a sound that stands for one thing: one swing, one
// click) or sounds beside it (several scarabs hit in one tick).
struct CuePolicy {
  int8_t atOnce;
  bool restart;
};
constexpr CuePolicy kPolicies[kCueCount] = {
    {1, true},   // start
    {1, true},   // ready
    {1, true},   // swing
    {1, true},   // throw
    {2, false},  // shot hit
    {1, true},   // bomb drop
    {1, true},   // bomb burst
    {3, false},  // scarab hurt
    {3, false},  // scarab defeated
    {1, true},   // hero hurt
    {1, true},   // life lost
    {1, true},   // game over
    {1, true},   // stage clear
    {1, true},   // dry click
};

constexpr int32_t kFadeSamples = 480;  // 20 ms: a change of music without a crack
constexpr int32_t kKnee = 24576;
constexpr int32_t kRoom = 32767 - kKnee;

constexpr int32_t kGains[kVolumeSteps + 1] = {0,     2458,  3277,  4358,  5827, 7772,
                                              10355, 13828, 18432, 24576, 32768};

int32_t Clamp(int volume) { return volume < 0 ? 0 : volume > kVolumeSteps ? kVolumeSteps : volume; }

}  // namespace

int32_t VolumeGain(int volume) { return kGains[Clamp(volume)]; }

int16_t SoftClip(int32_t sample) {
  const int32_t size = sample < 0 ? -sample : sample;
  if (size <= kKnee) return static_cast<int16_t>(sample);
  const int64_t over = size - kKnee;
  const int32_t bent = kKnee + static_cast<int32_t>(over * kRoom / (over + kRoom));
  return static_cast<int16_t>(sample < 0 ? -bent : bent);
}

Mixer::Mixer(const SoundClip (&effects)[kCueCount], const SoundClip (&music)[kMusicCount]) {
  for (int i = 0; i < kCueCount; ++i) effects_[i] = effects[i];
  for (int i = 0; i < kMusicCount; ++i) music_[i] = music[i];
}

void Mixer::Push(Command command) {
  const uint32_t head = head_.load(std::memory_order_relaxed);
  if (head - tail_.load(std::memory_order_acquire) >= kRing) return;
  ring_[head % kRing] = command;
  head_.store(head + 1, std::memory_order_release);
}

void Mixer::Play(Cue cue) { Push({0, static_cast<uint8_t>(cue)}); }

void Mixer::Play(Cues cues) {
  for (int i = 0; i < kCueCount; ++i) {
    if (cues.Has(static_cast<Cue>(i))) Play(static_cast<Cue>(i));
  }
}

void Mixer::SetMusic(Music music) { Push({1, static_cast<uint8_t>(music)}); }
void Mixer::SetEffectsVolume(int volume) { effectsVolume_.store(Clamp(volume)); }
void Mixer::SetMusicVolume(int volume) { musicVolume_.store(Clamp(volume)); }
void Mixer::SetMuted(bool muted) { muted_.store(muted); }
void Mixer::SetPaused(bool paused) { paused_.store(paused); }

void Mixer::Start(int cue) {
  const SoundClip& clip = effects_[cue];
  if (clip.count == 0) return;
  const CuePolicy policy = kPolicies[cue];
  int playing = 0;
  Voice* oldestOfCue = nullptr;
  for (Voice& voice : voices_) {
    if (voice.cue != cue) continue;
    ++playing;
    if (oldestOfCue == nullptr || voice.started < oldestOfCue->started) oldestOfCue = &voice;
  }
  Voice* target = nullptr;
  if (policy.restart || playing >= policy.atOnce) {
    target = oldestOfCue;  // null when none of this cue plays
  }
  if (target == nullptr) {
    for (Voice& voice : voices_) {
      if (voice.cue < 0) {
        target = &voice;
        break;
      }
    }
  }
  if (target == nullptr) {
    // Every voice busy: the one playing longest gives way.
    target = &voices_[0];
    for (Voice& voice : voices_) {
      if (voice.started < target->started) target = &voice;
    }
  }
  target->samples = clip.samples;
  target->count = clip.count;
  target->at = 0;
  target->cue = static_cast<int8_t>(cue);
  target->started = starts_++;
}

void Mixer::Apply(Command command) {
  if (command.kind == 0) {
    if (command.value < kCueCount) Start(command.value);
    return;
  }
  const Music music = static_cast<Music>(command.value);
  if (command.value >= kMusicCount || music == track_.music) return;
  if (track_.music != Music::kNone) {
    fading_ = track_;
    fading_.fade = kFadeSamples;
  }
  track_ = MusicTrack();
  track_.music = music;
  track_.samples = music_[command.value].samples;
  track_.count = music_[command.value].count;
}

void Mixer::MixBlock(int16_t* out, int frames, int32_t effectsGain, int32_t musicGain) {
  int32_t effects[kBlock] = {};
  int32_t music[kBlock] = {};
  // Voice by voice over the block: plain runs of additions the compiler
  // turns into vector code.
  for (Voice& voice : voices_) {
    if (voice.cue < 0) continue;
    const int32_t run = std::min(frames, voice.count - voice.at);
    const int16_t* from = voice.samples + voice.at;
    for (int32_t i = 0; i < run; ++i) effects[i] += from[i];
    voice.at += run;
    if (voice.at >= voice.count) voice.cue = -1;
  }
  // The tracks loop: a run to the end, then on from the start.
  for (int32_t done = 0; track_.count > 0 && done < frames;) {
    const int32_t run = std::min(frames - done, track_.count - track_.at);
    const int16_t* from = track_.samples + track_.at;
    for (int32_t i = 0; i < run; ++i) music[done + i] += from[i];
    done += run;
    track_.at += run;
    if (track_.at >= track_.count) track_.at = 0;
  }
  for (int32_t i = 0; i < frames && fading_.fade > 0 && fading_.count > 0; ++i) {
    music[i] += fading_.samples[fading_.at] * fading_.fade / kFadeSamples;
    if (++fading_.at >= fading_.count) fading_.at = 0;
    --fading_.fade;
  }
  for (int32_t i = 0; i < frames; ++i) {
    // Eight voices and the music at full scale stay far inside 32 bits
    // after the gain's shift, so the clip takes an int32.
    const int64_t mixed =
        (static_cast<int64_t>(effects[i]) * effectsGain + static_cast<int64_t>(music[i]) * musicGain) >> 15;
    out[i] = SoftClip(static_cast<int32_t>(mixed));
  }
}

void Mixer::Render(int16_t* out, int frames) {
  const uint32_t head = head_.load(std::memory_order_acquire);
  uint32_t tail = tail_.load(std::memory_order_relaxed);
  for (; tail != head; ++tail) Apply(ring_[tail % kRing]);
  tail_.store(tail, std::memory_order_release);

  if (paused_.load()) {
    for (int i = 0; i < frames; ++i) out[i] = 0;
    return;
  }
  const bool muted = muted_.load();
  const int32_t effectsGain = muted ? 0 : VolumeGain(effectsVolume_.load());
  const int32_t musicGain = muted ? 0 : VolumeGain(musicVolume_.load());
  for (int done = 0; done < frames;) {
    const int block = std::min(frames - done, static_cast<int>(kBlock));
    MixBlock(out + done, block, effectsGain, musicGain);
    done += block;
  }
}

}  // namespace velmora
