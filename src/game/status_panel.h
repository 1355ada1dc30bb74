#pragma once

namespace velmora {

class Canvas;
struct PLAYER;
struct STATUS;

// The panel picture, seven digits and the hit-point bar; the screen sheet is selected.
void DrawStatusPanel(Canvas& canvas, const STATUS& status, const PLAYER& player);

}  // namespace velmora
