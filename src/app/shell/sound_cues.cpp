#include "app/shell/sound_cues.h"

#include "game/game.h"

namespace velmora {
namespace {

// The hero's fields mean something in play and in a ready screen whose stage
// reset has run (keys pressed there carry into play). Across the reset they
// jump back to their start values, which is no event of the player's.
template <typename Seen>
bool InTheField(const Seen& seen) {
  return seen.scene == SCENE_PLAY || (seen.scene == SCENE_READY && seen.readyCount > 0);
}

Music MusicOf(int32_t scene) {
  switch (scene) {
    case SCENE_OPENING:
    case SCENE_TITLE: return Music::kTitle;
    case SCENE_PLAY: return Music::kPlay;
    default: return Music::kNone;  // the ready screen, and the jingles' scenes
  }
}

}  // namespace

SoundCues::Seen SoundCues::Take(const GAME& game) {
  Seen seen;
  seen.scene = game.scene;
  seen.readyCount = game.readyCount;
  seen.action = game.player.action;
  seen.hp = game.player.hp;
  seen.lives = game.status.lives;
  seen.shotStock = game.player.shotStock;
  seen.bombStock = game.player.bombStock;
  seen.shotActive = game.player.shotActive;
  seen.bombExploded = game.bomb.exploded;
  for (int i = 0; i < kEnemyCount; ++i) {
    seen.enemyHp[i] = game.enemies[i].hp;
    seen.enemyDead[i] = game.enemies[i].dead;
  }
  return seen;
}

Cues SoundCues::Observe(const GAME& game) {
  const Seen now = Take(game);
  const Seen was = last_;
  last_ = now;
  music_ = MusicOf(now.scene);
  Cues cues;
  if (!started_) {
    started_ = true;
    return cues;
  }

  if (was.scene != now.scene) {
    if (was.scene == SCENE_TITLE && now.scene == SCENE_READY) cues.Add(Cue::kStart);
    if (was.scene == SCENE_READY && now.scene == SCENE_PLAY) cues.Add(Cue::kReady);
    if (was.scene == SCENE_PLAY && now.scene == SCENE_READY) cues.Add(Cue::kLifeLost);
    if (now.scene == SCENE_GAMEOVER) cues.Add(Cue::kGameOver);
    if (now.scene == SCENE_CLEAR) cues.Add(Cue::kStageClear);
  }
  if (!InTheField(was) || !InTheField(now)) return cues;

  if (now.action == ACT_SWORD && was.action != ACT_SWORD) cues.Add(Cue::kSwing);
  if (now.shotStock < was.shotStock) cues.Add(Cue::kThrow);
  if (now.bombStock < was.bombStock) cues.Add(Cue::kBombDrop);
  // One click a press of an empty hand, not one for each key repeat: the
  // click comes with the throwing (or bombing) pose, which the repeats of a
  // held key do not start again.
  const bool dryThrow = now.action == ACT_THROW && was.action != ACT_THROW && now.shotStock == 0 && was.shotStock == 0;
  const bool dryBomb = now.action == ACT_BOMB && was.action != ACT_BOMB && now.bombStock == 0 && was.bombStock == 0;
  if (dryThrow || dryBomb) cues.Add(Cue::kDryClick);
  if (now.bombExploded == 1 && was.bombExploded == 0) cues.Add(Cue::kBombBurst);
  if (now.hp < was.hp) cues.Add(Cue::kHeroHurt);

  bool scarabHit = false;
  for (int i = 0; i < kEnemyCount; ++i) {
    if (was.enemyDead[i] != 0) continue;
    if (now.enemyHp[i] < was.enemyHp[i]) {
      scarabHit = true;
      if (now.enemyHp[i] > 0) cues.Add(Cue::kScarabHurt);
    }
    if (now.enemyDead[i] != 0) cues.Add(Cue::kScarabDefeated);
  }
  // The shot ends at a wall or in a scarab; only a hit takes hit points.
  if (was.shotActive == 1 && now.shotActive == 0 && scarabHit) cues.Add(Cue::kShotHit);
  return cues;
}

}  // namespace velmora
