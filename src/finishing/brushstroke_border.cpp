#include "finishing/brushstroke_border.h"

#include <algorithm>
#include <cstring>

#include "styles/stamp_painters.h"

namespace velloria {
namespace {

// One band: a block of the drawing, and which way its outer edge lies.
struct Band {
  int left, top, width, height;
  bool columns;       // a left or right band: the weight changes across columns
  bool outerAtStart;  // the outer edge is the band's first row (column)
};

Bitmap CopyBlock(const Bitmap& drawing, const Band& band) {
  Bitmap block(band.width, band.height);
  for (int y = 0; y < band.height; ++y)
    std::memcpy(block.row(y), drawing.row(band.top + y) + 3 * band.left,
                3 * static_cast<size_t>(band.width));
  return block;
}

// How much of the painting a band row or column at `index` takes, in percent.
int PaintingShare(int index, int half, bool outerAtStart) {
  if (outerAtStart ? index <= half + 1 : index > half) return 100;
  const int d = outerAtStart ? index - half : half - index;
  return d <= 20 ? 100 - 5 * d : 0;
}

void BlendBand(Bitmap& drawing, const Bitmap& painting, const Band& band, int half) {
  for (int y = 0; y < band.height; ++y) {
    uint8_t* out = drawing.row(band.top + y) + 3 * band.left;
    const uint8_t* paint = painting.row(y);
    for (int x = 0; x < band.width; ++x) {
      const int share = PaintingShare(band.columns ? x : y, half, band.outerAtStart);
      if (share == 0) continue;
      for (int c = 0; c < 3; ++c) {
        const int i = 3 * x + c;
        out[i] = share == 100
                     ? paint[i]
                     : static_cast<uint8_t>((out[i] * (100 - share) + paint[i] * share) / 100);
      }
    }
  }
}

void StrokeBand(Bitmap& drawing, const Band& band, const StyleParams& params, int half,
                const RandomStrokesSetup& strokes, RunContext& ctx) {
  if (band.width <= 0 || band.height <= 0) return;
  Bitmap source = CopyBlock(drawing, band);
  Bitmap painting = Bitmap::Filled(band.width, band.height, strokes.paper);
  DrawRandomStrokes(source, painting, params, strokes, ctx);
  BlendBand(drawing, painting, band, half);
}

// Mutes progress, marks the run as processing and shows the busy cursor for its lifetime,
// restoring all three however the painting ends.
class BusyPainting {
 public:
  explicit BusyPainting(RunContext& ctx)
      : ctx_(ctx), muted_(ctx.ProgressMuted), processing_(ctx.Processing) {
    ctx_.ProgressMuted = true;
    ctx_.Processing = true;
    ctx_.BusyCursor(true);
  }
  ~BusyPainting() {
    ctx_.BusyCursor(false);
    ctx_.ProgressMuted = muted_;
    ctx_.Processing = processing_;
  }
  BusyPainting(const BusyPainting&) = delete;
  BusyPainting& operator=(const BusyPainting&) = delete;

 private:
  RunContext& ctx_;
  bool muted_;
  bool processing_;
};

}  // namespace

void PaintBrushstrokeBorder(Bitmap& drawing, const BrushstrokeBorderSetup& setup, RunContext& ctx) {
  const BusyPainting busy(ctx);

  const int w = drawing.width();
  const int h = drawing.height();
  const int s = BrushstrokeBandWidth(setup.margin);
  const int half = s / 2;
  RandomStrokesSetup strokes;
  strokes.firstPassMode = setup.firstPassMode;
  strokes.paper = setup.fill;
  const StyleParams across = {s / 3 > 99 ? 120 : s / 3 + 20, 150, 40, 0, 190};
  const StyleParams down = {s / 3 > 81 ? 100 : s / 3 + 18, 150, 55, 0, 230};
  const int rows = std::min(s, h);
  const int columns = std::min(s, w);
  StrokeBand(drawing, {0, 0, w, rows, false, true}, across, half, strokes, ctx);
  StrokeBand(drawing, {0, h - rows, w, rows, false, false}, across, half - (s - rows), strokes,
             ctx);
  StrokeBand(drawing, {0, 0, columns, h, true, true}, down, half, strokes, ctx);
  StrokeBand(drawing, {w - columns, 0, columns, h, true, false}, down, half - (s - columns),
             strokes, ctx);
}

}  // namespace velloria
