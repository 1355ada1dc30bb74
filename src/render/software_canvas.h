#pragma once
// The drawing interface over plain pixel arrays: what Linux and every test use.
#include <array>
#include <cstring>
#include <utility>
#include <string>
#include <vector>

#include "render/bmp.h"
#include "render/canvas.h"
#include "render/changed_rects.h"
#include "render/row_spans.h"
#include "render/surface.h"

namespace velmora {

// Draws are put off until the frame is complete (EndFrame) or the back
// buffer is looked at, and are then carried out only where the frame differs
// from the one before. Every transfer is a pixel function d -> (d AND M) OR P,
// a chain of them is again one, and each such function gives the same result
// when applied twice. So where a frame's chain of transfers is the very chain
// of the frame before, and nothing else wrote the back buffer since, the
// pixels already hold what the frame would draw, and leaving them alone gives
// exactly the pixels of drawing it in full. The canvas pairs the frame's
// transfers with the last frame's in order; wherever an unpaired one lies,
// every transfer of the frame is carried out, in order.
class SoftwareCanvas : public Canvas {
 public:
  SoftwareCanvas();

  void SelectSheet(Sheet sheet) override;
  void DrawOpaque(int32_t destX, int32_t destY, int32_t width, int32_t height, int32_t srcX,
                  int32_t srcY) override;
  void DrawMasked(int32_t destX, int32_t destY, int32_t width, int32_t height, int32_t maskX,
                  int32_t maskY, int32_t pictureX, int32_t pictureY) override;
  // A run of the same draws as the last frame's run in the same place of
  // the frame (the first, second... run of each) takes the transfers made
  // for it then, without clipping or recording each draw again.
  void DrawRun(const RunDraw* draws, size_t count) override;
  // Likewise a run from the same builder and the same input bytes, which
  // is then not even built.
  void DrawRunFrom(const void* inputs, size_t size, RunBuilder build) override;
  void EndFrame() override { Settle(); }
  void ReadBackBuffer(Surface& out) override;

  // The back buffer with every draw so far carried out.
  const Surface& backBuffer() const {
    Settle();
    return back_;
  }
  const Surface& sheet(Sheet which) const { return sheets_[static_cast<size_t>(which)]; }
  // Direct access to the pixels, for tests and tools; the canvas then forgets
  // what it knows of the back buffer's contents. A sheet's pixels may be
  // changed through the reference until the next draw.
  Surface& EditBackBuffer();
  Surface& EditSheet(Sheet which);
  void SetSheet(Sheet which, Surface pixels);

  // The pixels that draws have written since the last ForgetWritten, as
  // spans of rows. A shell shows just those.
  const RowSpans& written() const {
    Settle();
    return written_;
  }
  void ForgetWritten() { written_.Clear(); }

 private:
  // One transfer as the back buffer sees it: its destination already
  // clipped to the back buffer and to the source sheet.
  struct Op {
    enum Kind : int32_t { kCopy, kAnd, kOr, kMasked };
    int32_t kind = kCopy;
    int32_t sheet = 0;
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // destination [x0, x1) x [y0, y1)
    int32_t sx = 0, sy = 0;                  // source of (x0, y0): the copy, AND or mask
    int32_t px = 0, py = 0;                  // the picture of a masked draw
    // Ten plain integers without padding: compared as bytes.
    bool operator==(const Op& o) const { return std::memcmp(this, &o, sizeof(Op)) == 0; }
  };
  static_assert(sizeof(Op) == 10 * sizeof(int32_t), "no padding");
  // More than any frame of the game draws; a longer run is settled in parts.
  static constexpr size_t kMaxOps = 1024;
  // How far ahead in the last frame a transfer is looked for.
  static constexpr size_t kLookAhead = 8;

  // The part of a transfer's rectangle, in offsets from its corner, that lies
  // inside both the back buffer and the current sheet; empty when none does.
  struct Span {
    int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1; }
  };
  Span Clip(int32_t destX, int32_t destY, int32_t width, int32_t height, int32_t srcX,
            int32_t srcY) const;
  Op& Record(int32_t kind, int32_t destX, int32_t destY, const Span& span, int32_t srcX,
             int32_t srcY);
  // Carries out the transfers put off so far.
  void Settle() const;
  void Run(const Op& op) const;
  void RunInRects(const Op& op) const;
  void Transfer(const Op& op, const Surface& source, int32_t y0, int32_t y1, int32_t from,
                int32_t to) const;
  // Forgets the last frame: the pixels no longer follow from it, and its
  // transfers no longer follow from its draws.
  void ForgetLastFrame() const {
    lastCount_ = 0;
    samePrefix_ = 0;
    runs_[1 - frame_].count = 0;
  }
  // Starts the frame in ops_[frame_] with no runs.
  void BeginFrameRuns() const {
    runs_[frame_] = Runs{};
    samePrefix_ = 0;
  }
  struct DrawnRun;
  // The run of the last frame in the place of the one about to be drawn, or
  // null when there is none or its transfers are no longer kept.
  const DrawnRun* RunBefore() const;
  // The frame takes the transfers `before` made in the last frame.
  void Repeat(const DrawnRun& before);
  void Keep(const DrawnRun& run);

  mutable Surface back_;
  std::array<Surface, kSheetCount> sheets_;
  size_t current_ = 0;

  // The frame being drawn, and the last one settled.
  mutable std::array<Op, kMaxOps> ops_[2];
  mutable size_t frame_ = 0;  // which of ops_ holds the frame being drawn
  mutable size_t count_ = 0;
  mutable size_t lastCount_ = 0;
  // The runs each frame drew: their draws, and the transfers they made.
  static constexpr size_t kMaxRuns = 4;
  // Room for the input bytes of the built runs of one frame.
  static constexpr size_t kMaxRunInputs = 4096;
  struct DrawnRun {
    size_t firstOp = 0, opCount = 0;
    size_t sheet = 0;
    // A run handed over as draws keeps them; a built one, its builder and
    // its input bytes.
    size_t firstDraw = 0, drawCount = 0;
    RunBuilder build = nullptr;
    size_t firstInput = 0, inputSize = 0;
  };
  struct Runs {
    std::array<DrawnRun, kMaxRuns> run{};
    size_t count = 0;
    size_t drawsUsed = 0;
    size_t inputsUsed = 0;
  };
  mutable Runs runs_[2];
  mutable std::array<RunDraw, kMaxOps> runDraws_[2];
  mutable std::array<unsigned char, kMaxRunInputs> runInputs_[2];
  std::array<RunDraw, kMaxBuiltRunDraws> built_;  // a run being built
  // The frame's first samePrefix_ transfers are known to be the last
  // frame's first ones, taken over from repeated runs in the same place.
  mutable size_t samePrefix_ = 0;
  // Where the two frames' transfers differ: a few rectangles, or when there
  // are more, spans of rows.
  mutable ChangedRects changedRects_;
  mutable RowSpans changed_;
  mutable RowSpans written_;
};

// The stand-in for a sheet that cannot be loaded: a magenta and black
// checkerboard of the sheet's smallest size, impossible to mistake for art.
Surface MissingSheetPattern(Sheet sheet);

// What reading one sheet's file found: the path it was read from, and the
// size it was read at or, when it cannot be read, why
// ("op.bmp: No such file or directory").
struct SheetReading {
  std::string path;
  PictureSize size;  // 0 x 0 when it cannot be read
  std::string problem;  // empty when it reads

  bool operator==(const SheetReading& other) const {
    return path == other.path && size == other.size && problem == other.problem;
  }
};
using SheetReadings = std::array<SheetReading, kSheetCount>;

// Loads the three sheets from `directory` (empty: the working directory) in
// their fixed order, and tells what each file gave. A sheet that cannot be
// loaded gets the missing-picture pattern.
SheetReadings LoadSheets(SoftwareCanvas& canvas, const std::string& directory);

// What LoadSheets would tell, without decoding the pixels of any sheet
// whose file alone tells that it reads and at what size.
SheetReadings CheckSheets(const std::string& directory);

}  // namespace velmora
