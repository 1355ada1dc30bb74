#pragma once
// Where the status panel's numbers and hit-point bar go, in frame pixels.
// The game draws the digits and segments there; the sheet generator paints
// a socket under each into the panel picture (at half these sizes, as the
// panel art is drawn at half size and doubled).
#include <cstdint>

namespace velmora {

struct PanelPlace {
  int32_t x;
  int32_t y;
};

constexpr int32_t kPanelTop = 320;  // the panel fills rows 320 to 479

constexpr PanelPlace kLivesPlace{96, 416};    // one big digit
constexpr PanelPlace kShotsPlace{208, 432};   // two small digits
constexpr PanelPlace kBombsPlace{288, 432};   // two small digits
constexpr PanelPlace kFoesPlace{560, 400};    // two big digits: enemies remaining
constexpr PanelPlace kBarPlace{176, 384};     // two rows of segments, 2 hit points each
constexpr int32_t kBarSegmentsPerRow = 20;
constexpr int32_t kBarRows = 2;

}  // namespace velmora
