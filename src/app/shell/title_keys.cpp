/*
 * Builds the two lines of key help, works out the strip they need and draws them centred on it.
 * PlaceTitleKeys turns frame position and scale into window pixels, and DrawTitleKeys spaces the
 * lines with the same margin and gap, so the two must change together.
 */
#include "app/shell/title_keys.h"

#include "app/shell/bitmap_font.h"

namespace velmora {
namespace {

constexpr int32_t kMargin = 3;  // font pixels around the lines
constexpr int32_t kGap = 3;     // between them
constexpr Pixel kStrip = 0x101830;
constexpr Pixel kLetters = 0xF8D848;

// The first of an action's keys ("W, UP" shows as W).
std::string First(const std::string& keys) { return keys.substr(0, keys.find(',')); }

}  // namespace

std::vector<std::string> TitleKeyLines(const std::array<std::string, kMenuActionCount>& keys) {
  // Exact names only: "W, UP" for the first key gives the four-key form.
  const bool arrows = keys[0] == "UP" && keys[1] == "DOWN" && keys[2] == "LEFT" && keys[3] == "RIGHT";
  const std::string walk =
      arrows ? "ARROWS" : First(keys[0]) + "/" + First(keys[2]) + "/" + First(keys[1]) + "/" + First(keys[3]);
  return {
      walk + " WALK  " + First(keys[4]) + " SWORD  " + First(keys[5]) + " THROW  " + First(keys[6]) + " BOMB",
      First(keys[7]) + " START  P PAUSE  ESC MENU",
  };
}

TitleKeysPlace PlaceTitleKeys(int32_t frameX, int32_t frameY, int32_t frameWidth, int32_t scale) {
  TitleKeysPlace place;
  // A font pixel is two frame pixels wide: 4 window pixels at scale 2.
  place.unit = 2 * scale;
  place.x = frameX;
  place.y = frameY;
  place.width = frameWidth * scale;
  // Room for two lines; a third would start at the strip's bottom edge.
  place.height = (2 * kGlyphHeight + kGap + 2 * kMargin) * place.unit;
  return place;
}

void DrawTitleKeys(PixelTarget& target, const TitleKeysPlace& place, const std::vector<std::string>& lines) {
  FillRect(target, place.x, place.y, place.width, place.height, kStrip);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int32_t width = TextColumns(lines[i]) * place.unit;
    const int32_t y = place.y + (kMargin + static_cast<int32_t>(i) * (kGlyphHeight + kGap)) * place.unit;
    DrawText(target, place.x + (place.width - width) / 2, y, place.unit, lines[i], kLetters);
  }
}

}  // namespace velmora
