#include "hero/sword.h"

#include "hero/player.h"
#include "render/canvas.h"
#include "sheets/layout.h"

namespace velmora {
namespace {

// Hit boxes of the two hitting phases, as offsets from the sword's square,
// indexed by facing 1..4. Sideways strikes sweep from the hero outward,
// upward and downward ones from the far side inward.
constexpr BOX kPhase2[5] = {
    {0, 0, 0, 0},
    {13, 1, 19, 21},   // up
    {16, 13, 32, 17},  // left
    {1, 13, 17, 17},   // right
    {14, 20, 20, 32},  // down
};
constexpr BOX kPhase3[5] = {
    {0, 0, 0, 0},
    {14, 16, 20, 31},  // up
    {2, 13, 13, 17},   // left
    {20, 13, 31, 17},  // right
    {13, 3, 19, 17},   // down
};

BOX Offset(const BOX& box, int32_t dx, int32_t dy) {
  return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
}

}  // namespace

void SWORD::Place(const PLAYER& player) {
  switch (player.facing) {
    case DIR_UP: x = player.x; y = player.y - 32; break;
    case DIR_LEFT: x = player.x - 32; y = player.y; break;
    case DIR_RIGHT: x = player.x + 32; y = player.y; break;
    case DIR_DOWN: x = player.x; y = player.y + 32; break;
    default: return;  // neither position nor box changes
  }
  const int32_t phase = count / 3;
  if (phase == 2) box = Offset(kPhase2[player.facing], x, y);
  if (phase == 3) box = Offset(kPhase3[player.facing], x, y);
}

void SWORD::Draw(const PLAYER& player, Canvas& canvas) {
  if (player.action != ACT_SWORD) return;
  count += 1;
  switch (count / 3) {
    case 1: frame = 0; break;
    case 2: frame = 32; break;
    case 3: frame = 64; break;
    case 4: frame = 0; count = 0; break;
    default: break;
  }
  if (player.facing < DIR_UP || player.facing > DIR_DOWN) return;
  DrawRect(canvas, *sheet::kSlash.byFacing[player.facing], x, y, frame);
}

}  // namespace velmora
