#pragma once
// Between a session and the mixer: after each tick and paint the shell calls
// Heard, which reads the cues from the game and hands them, and the music
// of the scene, to the mixer. The player's choices (volumes, mute, no music)
// are applied here too, so every shell applies them alike.
#include "app/shell/mixer.h"
#include "app/shell/sound_cues.h"

namespace velmora {

class GAME;

// The sound choices of the settings file and the command line.
struct SoundSettings {
  int effectsVolume = kVolumeSteps;  // 0..10
  int musicVolume = kVolumeSteps;    // 0..10
  bool muted = false;                // `mute` in the settings, --mute, the M key
  bool music = true;                 // false: --no-music
};

class GameSound {
 public:
  GameSound(Mixer& mixer, const SoundSettings& settings);

  // After the game's first paint and after every tick and paint.
  void Heard(const GAME& game);

  // The game paused (by the player, or the window left): the sound stops
  // where it is and goes on with the game.
  void SetPaused(bool paused);
  // Watching at more than game speed: the cues are followed but not played,
  // and the music waits.
  void SetHushed(bool hushed);
  // A watched run has ended on its last frame: the music fades, and the
  // sounds already started play to their end.
  void EndMusic();
  // The M key: true when the sound is now muted.
  bool ToggleMute();
  // The menu's Sound page: the volumes and mute from now on (the music
  // stays off under --no-music).
  void Change(int effectsVolume, int musicVolume, bool muted);
  const SoundSettings& settings() const { return settings_; }

 private:
  void ApplyPause();

  Mixer& mixer_;
  SoundSettings settings_;
  SoundCues cues_;
  bool paused_ = false;
  bool hushed_ = false;
};

}  // namespace velmora
