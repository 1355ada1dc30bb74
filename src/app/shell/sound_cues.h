#pragma once
// What the game sounds like, read from its state: after each tick and each
// paint the shell hands the game to SoundCues, which compares it with what
// it saw last and says which effects start and which music fits the scene.
// It only reads the game, so the state lines and the frames are the same
// with sound on or off, and a recording sounds the same in every shell.
#include <cstdint>

#include "enemy/enemy.h"

namespace velmora {

class GAME;

enum class Cue : uint8_t {
  kStart,           // Space on the title
  kReady,           // the ready screen gives way to play
  kSwing,           // the sword swung
  kThrow,           // a shot taken from the stock
  kShotHit,         // the shot struck a scarab
  kBombDrop,        // a bomb taken from the stock
  kBombBurst,       // the bomb burst
  kScarabHurt,      // a scarab hit and still standing
  kScarabDefeated,  // a scarab beaten
  kHeroHurt,        // the hero lost hit points
  kLifeLost,        // the hero fell with a life to spare
  kGameOver,
  kStageClear,
  kDryClick,        // X or C with the stock empty
};
constexpr int kCueCount = 14;

enum class Music : uint8_t { kNone, kTitle, kPlay };
constexpr int kMusicCount = 3;

// A set of cues, one bit each.
struct Cues {
  uint32_t bits = 0;
  bool Has(Cue cue) const { return (bits >> static_cast<int>(cue) & 1u) != 0; }
  void Add(Cue cue) { bits |= 1u << static_cast<int>(cue); }
  bool Empty() const { return bits == 0; }
};

class SoundCues {
 public:
  // Called after the game's first paint and after every tick and paint
  // (a shell that ticks and paints in one call may call it once for both).
  // The first call starts no effect: it is where the comparing begins.
  Cues Observe(const GAME& game);
  // The music of the scene last observed.
  Music music() const { return music_; }

 private:
  // The few fields the cues are read from.
  struct Seen {
    int32_t scene = 0, readyCount = 0;
    int32_t action = 0, hp = 0, lives = 0;
    int32_t shotStock = 0, bombStock = 0;
    uint8_t shotActive = 0, bombExploded = 0;
    int32_t enemyHp[kEnemyCount] = {};
    uint8_t enemyDead[kEnemyCount] = {};
  };
  static Seen Take(const GAME& game);

  Seen last_;
  bool started_ = false;
  Music music_ = Music::kNone;
};

}  // namespace velmora
