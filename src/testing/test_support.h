#pragma once
// Helpers shared by the unit tests: a canvas that logs every drawing call,
// and stage files in a scratch folder.
#include <cstdint>
#include <string>
#include <vector>

#include "hero/player.h"
#include "map/map.h"
#include "render/canvas.h"

namespace velmora::testing {

struct DrawCall {
  enum class Kind { kSelect, kOpaque, kMasked };
  Kind kind;
  Sheet sheet;                // the sheet current at the call
  std::vector<int32_t> args;  // the call's arguments in order

  bool operator==(const DrawCall& other) const {
    return kind == other.kind && sheet == other.sheet && args == other.args;
  }
};

DrawCall Select(Sheet sheet);
DrawCall Opaque(Sheet sheet, std::vector<int32_t> args);
DrawCall Masked(Sheet sheet, std::vector<int32_t> args);

// Logs the calls instead of drawing.
class DrawLog : public Canvas {
 public:
  std::vector<DrawCall> calls;

  void SelectSheet(Sheet sheet) override;
  void DrawOpaque(int32_t destX, int32_t destY, int32_t width, int32_t height, int32_t srcX,
                  int32_t srcY) override;
  void DrawMasked(int32_t destX, int32_t destY, int32_t width, int32_t height, int32_t maskX,
                  int32_t maskY, int32_t pictureX, int32_t pictureY) override;
  void ReadBackBuffer(Surface& out) override { out = Surface(); }

  std::vector<DrawCall> Of(DrawCall::Kind kind) const;
  void clear() { calls.clear(); }

 private:
  Sheet current_ = Sheet::kScreen;
};

// A hero as a new stage starts it (Reset), then placed and turned.
PLAYER HeroAt(int32_t x, int32_t y, int32_t facing = DIR_DOWN);

// A fresh scratch folder for this test, removed at process exit.
std::string ScratchDir();
// Writes `contents` to a new file in the scratch folder; returns its path.
std::string WriteScratchFile(const std::string& name, const std::string& contents);

// A stage file whose border cells block and whose inside is floor, with the
// listed (col, row) cells set to the given values.
struct CellValue {
  int32_t col, row, value;
};
std::string StageText(const std::vector<CellValue>& changes = {});
std::string OpenStageFile(const std::vector<CellValue>& changes = {});
MAP OpenStage(const std::vector<CellValue>& changes = {});

}  // namespace velmora::testing

#include "render/software_canvas.h"

namespace velmora::testing {

// Sheets in which every rectangle of the layout is filled with its own
// colour (masks all black), so a test can tell which rectangle landed where.
void LoadFixtureSheets(SoftwareCanvas& canvas);
// The name of the layout rectangle whose colour the back buffer shows at
// (x, y), or "?" for any other colour.
std::string FixtureAt(const SoftwareCanvas& canvas, int32_t x, int32_t y);

}  // namespace velmora::testing
