/*
 * Carries a session's sound to the mixer under the player's choices. Heard turns the game's state
 * into cues and music, and the setters push each change on at once. Pausing and hushing share the
 * mixer's one pause switch.
 */
#include "app/shell/game_sound.h"

namespace velmora {

GameSound::GameSound(Mixer& mixer, const SoundSettings& settings) : mixer_(mixer), settings_(settings) {
  mixer_.SetEffectsVolume(settings_.effectsVolume);
  mixer_.SetMusicVolume(settings_.music ? settings_.musicVolume : 0);
  mixer_.SetMuted(settings_.muted);
}

void GameSound::Heard(const GAME& game) {
  // Observed even while hushed, so that the cues keep up with the game; those of hushed ticks are
  // dropped, not saved for later.
  const Cues cues = cues_.Observe(game);
  if (hushed_) return;
  mixer_.Play(cues);
  mixer_.SetMusic(settings_.music ? cues_.music() : Music::kNone);
}

void GameSound::SetPaused(bool paused) {
  paused_ = paused;
  ApplyPause();
}

void GameSound::SetHushed(bool hushed) {
  hushed_ = hushed;
  ApplyPause();
}

void GameSound::EndMusic() { mixer_.SetMusic(Music::kNone); }

// Either reason alone holds the mixer paused: ending a pause while hushed leaves it paused.
void GameSound::ApplyPause() { mixer_.SetPaused(paused_ || hushed_); }

bool GameSound::ToggleMute() {
  settings_.muted = !settings_.muted;
  mixer_.SetMuted(settings_.muted);
  return settings_.muted;
}

}  // namespace velmora

namespace velmora {

void GameSound::Change(int effectsVolume, int musicVolume, bool muted) {
  settings_.effectsVolume = effectsVolume;
  settings_.musicVolume = musicVolume;
  settings_.muted = muted;
  mixer_.SetEffectsVolume(settings_.effectsVolume);
  mixer_.SetMusicVolume(settings_.music ? settings_.musicVolume : 0);
  mixer_.SetMuted(settings_.muted);
}

}  // namespace velmora
