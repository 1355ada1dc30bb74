/*
 * Paints the panel from back to front: edge, background, the bar under the chosen line, then text.
 * Positions come from the same MenuLayout that MenuLineAt() reads, so a click finds the line drawn
 * there.
 */
#include "app/shell/menu_drawing.h"

#include "app/shell/bitmap_font.h"

namespace velmora {

void DrawMenu(PixelTarget& target, const MenuLayout& layout, const std::vector<MenuLine>& lines, size_t selected) {
  const int32_t unit = layout.unit;
  // A white edge one font pixel wide around the panel.
  FillRect(target, layout.x - unit, layout.y - unit, layout.width + 2 * unit, layout.height + 2 * unit, kMenuText);
  // Covers all but the rim of the white rectangle, so it must come second.
  FillRect(target, layout.x, layout.y, layout.width, layout.height, kMenuPanel);
  for (size_t i = 0; i < lines.size(); ++i) {
    const MenuLine& line = lines[i];
    const int32_t y = layout.firstLineY + static_cast<int32_t>(i) * layout.lineHeight;
    if (i == selected && line.selectable) {
      // Starts two font pixels above the text and ends two below it.
      FillRect(target, layout.x + unit, y - 2 * unit, layout.width - 2 * unit, (kGlyphHeight + 4) * unit, kMenuBar);
    }
    const Pixel colour = line.title ? kMenuTitle : line.selectable ? kMenuText : kMenuInfo;
    int32_t x = layout.textX;
    if (line.title) x = layout.x + (layout.width - TextColumns(line.label) * unit) / 2;
    DrawText(target, x, y, unit, line.label, colour);
    if (!line.value.empty()) {
      // Values end at valueRight, so a longer one grows to the left.
      DrawText(target, layout.valueRight - TextColumns(line.value) * unit, y, unit, line.value, colour);
    }
  }
}

}  // namespace velmora
