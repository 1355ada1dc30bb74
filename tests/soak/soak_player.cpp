// Plays the game for a long time as a restless player would, through a
// Session that records it: the soak test replays the recording and checks
// the state all along. The player reads the state to keep the hero alive:
// it fights while many scarabs are left and keeps away from them once few
// are, so that play goes on, with a death and a new start now and then,
// rather than ending soon in a cleared stage or a lost game. Now and then
// the window is hidden for a tick, the window system adds a paint, or the
// clock jumps.
//
// usage: velmora_soak TICKS RECORDING [SEED]
// (in a folder with the stage and the sheets); prints the last state line.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/shell/session.h"
#include "game/game.h"
#include "game/state_line.h"
#include "map/map.h"
#include "render/software_canvas.h"

namespace velmora {
namespace {

class Player {
 public:
  Player(Session& session, uint32_t seed) : session_(session), seed_(seed) {}

  uint32_t Draw(uint32_t below) {
    seed_ = seed_ * 1103515245u + 12345u;
    return (seed_ >> 8) % below;
  }

  // One look at the game before a tick.
  void Decide() {
    const GAME& game = session_.game();
    if (game.scene != SCENE_PLAY) {
      Hold(0);
      if (game.scene == SCENE_TITLE && Draw(20) == 0) Press(VK_SPACE_KEY);
      return;
    }
    if (Draw(4) != 0) return;  // a player reacts every few ticks
    const PLAYER& hero = game.player;
    int32_t nearest = -1;
    int32_t nearestDistance = 1 << 30;
    for (int32_t i = 0; i < kEnemyCount; ++i) {
      const ENEMY& e = game.enemies[i];
      if (e.dead != 0 || e.hp <= 0) continue;
      const int32_t d = std::max(std::abs(e.x - hero.x), std::abs(e.y - hero.y));
      if (d < nearestDistance) {
        nearestDistance = d;
        nearest = i;
      }
    }
    if (nearest < 0) return;
    const ENEMY& foe = game.enemies[nearest];
    const int32_t dx = foe.x - hero.x;
    const int32_t dy = foe.y - hero.y;
    const uint32_t toward = std::abs(dx) > std::abs(dy) ? (dx < 0 ? VK_LEFT_KEY : VK_RIGHT_KEY)
                                                        : (dy < 0 ? VK_UP_KEY : VK_DOWN_KEY);
    // A shot or a bomb may take several at once: only while many are left.
    if (game.status.remaining > 8 && Draw(150) == 0) Press(VK_X_KEY);
    if (game.status.remaining > 8 && Draw(600) == 0) Press(VK_C_KEY);
    if (game.status.remaining > 3) {
      // Fight: walk at the nearest, strike when it is close.
      if (nearestDistance < 44 && hero.action == ACT_NONE) {
        Hold(toward);
        Press(VK_Z_KEY);
      } else {
        Hold(Draw(10) == 0 ? kArrows[Draw(4)] : toward);
      }
      return;
    }
    // Few are left: keep away from all of them.
    Hold(Flee(game));
  }

 private:
  static constexpr uint32_t kArrows[4] = {VK_LEFT_KEY, VK_UP_KEY, VK_RIGHT_KEY, VK_DOWN_KEY};

  uint32_t Flee(const GAME& game) {
    const PLAYER& hero = game.player;
    uint32_t best = heldKey_;
    int64_t bestScore = -1;
    for (int32_t k = 0; k < 4; ++k) {
      const int32_t stepX = k == 0 ? -1 : k == 2 ? 1 : 0;
      const int32_t stepY = k == 1 ? -1 : k == 3 ? 1 : 0;
      const int32_t x = hero.x + 16 * stepX;
      const int32_t y = hero.y + 16 * stepY;
      if (CellAt(game.map, x + 16 + 16 * stepX, y + 16 + 16 * stepY) != 0) continue;
      int64_t closest = 1 << 30;
      for (const ENEMY& e : game.enemies) {
        if (e.dead != 0 || e.hp <= 0) continue;
        const int64_t ex = e.x - x;
        const int64_t ey = e.y - y;
        closest = std::min(closest, ex * ex + ey * ey);
      }
      const int64_t score = closest + Draw(64);
      if (score > bestScore) {
        bestScore = score;
        best = kArrows[k];
      }
    }
    return best;
  }

  // Keeps `key` held (0: none); any release stops the walk.
  void Hold(uint32_t key) {
    if (key == heldKey_) {
      // Auto-repeat, as a held key gives.
      if (key != 0 && Draw(3) == 0) session_.KeyDown(key);
      return;
    }
    if (heldKey_ != 0) session_.KeyUp(heldKey_);
    heldKey_ = key;
    if (key != 0) session_.KeyDown(key);
  }

  void Press(uint32_t key) {
    session_.KeyDown(key);
    session_.KeyUp(key);
    if (heldKey_ != 0) session_.KeyDown(heldKey_);  // the walk goes on
  }

  Session& session_;
  uint32_t seed_;
  uint32_t heldKey_ = 0;
};

int Run(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: velmora_soak TICKS RECORDING [SEED]\n");
    return 2;
  }
  const long long ticks = std::atoll(argv[1]);
  const uint32_t seed = argc > 3 ? static_cast<uint32_t>(std::atoll(argv[3])) : 1u;
  Session session(Session::Clock::kSet);
  std::string error;
  if (!session.Record(argv[2], error)) {
    std::fprintf(stderr, "velmora_soak: %s\n", error.c_str());
    return 2;
  }
  if (session.Start() != Session::Result::kDone) {
    std::fprintf(stderr, "velmora_soak: no stage here\n");
    return 1;
  }
  SoftwareCanvas canvas;
  LoadSheets(canvas, "");
  session.Paint(canvas);
  Player player(session, seed);
  int64_t clock = 1797600000;
  for (long long t = 0; t < ticks; ++t) {
    if (t % 59 == 0) {
      clock += player.Draw(40) == 0 ? 1 + player.Draw(100000) : 1;  // now and then the clock jumps
      session.SetClock(clock);
    }
    player.Decide();
    if (player.Draw(2000) == 0) session.Paint(canvas);
    session.Tick(canvas, player.Draw(1000) != 0);
  }
  session.Finish();
  std::printf("%s\n", StateLine(session.game()).c_str());
  return 0;
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) { return velmora::Run(argc, argv); }
