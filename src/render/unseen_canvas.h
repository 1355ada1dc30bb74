#pragma once
// The canvas of a run whose frames no one looks at (a replay that writes no
// frame): every draw is dropped. The game paints into it as into any other,
// so all that a paint changes in the game still happens.
#include "render/canvas.h"

namespace velmora {

class UnseenCanvas : public Canvas {
 public:
  void SelectSheet(Sheet) override {}
  void DrawOpaque(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void DrawMasked(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void DrawRun(const RunDraw*, size_t) override {}
  // A run's draws are never looked at here: they are not even built.
  void DrawRunFrom(const void*, size_t, RunBuilder) override {}
  // Nothing was drawn, so there is nothing to read: the run that asks for
  // its frames draws on a canvas that keeps them.
  void ReadBackBuffer(Surface& out) override { out = Surface(); }
};

}  // namespace velmora
