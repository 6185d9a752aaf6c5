// Styles 15 and 16: the greedy stamping painters and their finishing shade.
#include "styles/stamp_painters.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "assets/artwork.h"
#include "assets/repository.h"
#include "imaging/colour_ops.h"
#include "imaging/filters.h"
#include "imaging/numeric.h"
#include "imaging/tiles.h"
#include "styles/contour_strokes.h"
#include "styles/stamp_marks.h"

namespace velloria {
namespace {

// What differs between the two painters' stamping loops.
struct StampingRules {
  bool firstPassMode = false;  // style 15 starts in first-pass mode
  int64_t budget = 0;          // B: the painted area per mark size
  int largest = 0;             // S0
  int smallest = 0;            // the loop ends when S < smallest + 5
  int64_t precision = 0;       // F
  int startThreshold = 0;      // D
  bool allowance = false;      // style 15's allowed error (E0 + current), else current only
  int strokePrecision = 0;     // for style 15's E0 = (P5 - 255) * hw
  int pumpEvery = 0;           // strokes between message-loop services
  bool liveViewFirst = false;  // style 16 shows the live view before serving the loop
};

// The stamping loop of both painters, from the first mark (already in `mark`, counter
// `j`) until the mark shrinks below the smallest size (returns true) or a stop request
// (returns false, after Progress(101, 100, 1, 1)). `nextPicture` gives the picture of a
// new mark, drawing from the random sequence when it chooses one.
bool StampingLoop(const Bitmap& source, Bitmap& drawing, StampMark& mark, int64_t j,
                  StampingRules rules, const std::function<const Bitmap&()>& nextPicture,
                  RunContext& ctx) {
  RandomGenerator& random = ctx.random();
  const int w = source.width();
  const int h = source.height();
  int size = rules.largest;
  int64_t perSize = rules.budget / (static_cast<int64_t>(size) * size);
  bool firstPass = rules.firstPassMode;
  while (true) {
    if (size < rules.smallest + 5) return true;
    if (!firstPass || random.Random(100) <= 15) ++j;
    if (ctx.StopRequested) {
      ctx.Progress(101, 100, 1, 1);
      return false;
    }
    int x = random.Random(w);
    int y = random.Random(h);
    for (int redraws = 0; redraws < 1000; ++redraws) {
      if (std::abs(source.pixel(x, y)[2] - drawing.pixel(x, y)[2]) >= rules.startThreshold) break;
      x = random.Random(w);
      y = random.Random(h);
    }
    if (j >= perSize) {
      firstPass = false;
      size = size * 90 / 100;
      perSize = rules.budget / (static_cast<int64_t>(size) * size);
      j = 0;
    }
    if (j % 500 == 0) {
      firstPass = false;
      const Bitmap& picture = nextPicture();
      const int angle = random.Random(360);
      if (!mark.TurnFrom(picture, size, angle, ctx)) {
        ctx.Progress(101, 100, 1, 1);
        return false;
      }
      ctx.pump();
      if (!ctx.isPreview())
        ctx.Progress(rules.largest - size, rules.largest - rules.smallest, 2, 2);
    }
    Stamp stamp(source, drawing, mark, x, y);
    stamp.Measure();
    int64_t limit;
    if (rules.allowance) {
      int64_t allowed =
          firstPass ? 300000 : static_cast<int64_t>(rules.strokePrecision - 255) * (size / 2);
      allowed += stamp.CurrentError();
      if (allowed < 0) allowed = 0;
      limit = allowed / 1024 * rules.precision;
    } else {
      limit = stamp.CurrentError() / 1024 * rules.precision;
    }
    if (stamp.CandidateError(limit) < limit) stamp.Apply();
    if (j % rules.pumpEvery == 0) {
      const bool live = ctx.isPreview() && j % 25000 == 0;
      if (live && rules.liveViewFirst) ctx.LiveView(drawing, -1);
      ctx.pump();
      if (live && !rules.liveViewFirst) ctx.LiveView(drawing, -1);
    }
  }
}

// The drawing sized like the source and filled with the paper; both 24-bit.
void PreparePaper(Bitmap& source, Bitmap& drawing, ColourValue paper) {
  source.setFormat(PixelFormat::Bgr24);
  drawing = Bitmap::Filled(source.width(), source.height(), paper);
}

// The contour layer with the values of the stamping painters and the options.
Bitmap ContourLayer(const Bitmap& source, bool draw, const SelfFinishing& options,
                    RunContext& ctx) {
  Bitmap layer = Bitmap::Filled(source.width(), source.height(), kWhite);
  if (draw) {
    AddContourStrokes(source, layer, 4, 180, 20, ctx);
    if (!ctx.StopRequested) ApplyContourOptions(layer, options);
  }
  return layer;
}

// The brush sheet's tile k (column k mod 5, row k div 5) in the 250 x 250 holder.
void TakeBrushTile(Bitmap& holder, int k) {
  CopyBrushTile(RepositoryBitmap(RepositoryPicture::BrushSheet), holder, kBrushTileSize,
                kBrushTileSize, k % kBrushColumns, k / kBrushColumns);
}

}  // namespace

void FinishingShade(const Bitmap& source, const Bitmap& layer, Bitmap& drawing, int strength) {
  const int sb = source.bytesPerPixel();
  const int eb = layer.bytesPerPixel();
  const int db = drawing.bytesPerPixel();
  for (int y = 0; y <= drawing.height() - 2; ++y) {
    const uint8_t* s = source.row(y);
    const uint8_t* e = layer.row(y);
    uint8_t* d = drawing.row(y);
    for (int x = 0; x <= drawing.width() - 2; ++x, s += sb, e += eb, d += db) {
      const int r = (std::abs(d[2] - s[2]) + 2 * (255 - e[2])) / 3;
      const int g = (std::abs(d[1] - s[1]) + 2 * (255 - e[1])) / 3;
      const int b = std::abs(d[0] - s[0]) + 2 * (255 - e[0]);
      const int k = (r + g + b / 3) / 3;
      const int lower = strength * k / 300;
      for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(std::max(d[c] - lower, 0));
    }
  }
}

void DrawRandomStrokes(Bitmap& source, Bitmap& drawing, const StyleParams& params,
                       const RandomStrokesSetup& setup, RunContext& ctx) {
  const RandomStrokesSettings p = ViewOf<RandomStrokesSettings>(params);
  if (ctx.isPreview() && ctx.ProgressMuted) return;
  ctx.Progress(0, 10, 1, 2);
  EnhanceDetails(source, 10, ctx);
  ctx.random().setSeed(1969);

  StampingRules rules;
  rules.firstPassMode = setup.firstPassMode;
  rules.precision = 2 * p.precision + 514;
  rules.startThreshold = (255 - p.precision) / 10;
  rules.largest = setup.doubleSize ? p.maximumBrushSize * 194 / 100 + 5 : p.maximumBrushSize + 6;
  rules.smallest = std::min(p.minimumBrushSize, p.maximumBrushSize);
  int64_t budget = static_cast<int64_t>(source.width()) * source.height() / 2 * p.strokeCount;
  budget = budget / ((p.maximumBrushSize - rules.smallest) / 100 + 1) * 4;
  budget = std::min<int64_t>(budget, 700000000);
  if (setup.tripled) budget *= 3;
  rules.budget = budget;
  rules.allowance = true;
  rules.strokePrecision = p.precision;
  rules.pumpEvery = 2000;

  PreparePaper(source, drawing, setup.paper);
  const Bitmap layer = ContourLayer(source, !ctx.ProgressMuted, setup.contourOptions, ctx);

  Bitmap holder(kBrushTileSize, kBrushTileSize);
  TakeBrushTile(holder, 0);
  StampMark mark;
  mark.StretchFrom(holder, rules.largest);
  auto nextPicture = [&]() -> const Bitmap& {
    if (setup.customBrush != nullptr) return *setup.customBrush;
    TakeBrushTile(holder, ctx.random().Random(38));
    return holder;
  };
  if (!StampingLoop(source, drawing, mark, 1, rules, nextPicture, ctx)) return;
  ctx.Progress(rules.largest, rules.largest, 2, 2);
  FinishingShade(source, layer, drawing, p.edgeIntensity);
  ctx.Processing = false;
}

void PastelStrokes(Bitmap& source, Bitmap& drawing, const StyleParams& params, const Bitmap& pencil,
                   ColourValue paper, const SelfFinishing& contourOptions, RunContext& ctx) {
  const PastelSettings p = ViewOf<PastelSettings>(params);
  EnhanceDetails(source, 10, ctx);
  const int smallest = std::min(p.minimumStrokeSize, p.maximumStrokeSize);
  StampingRules rules;
  rules.precision = p.filterPrecision * 150 / 100 + 640;
  rules.startThreshold = (255 - p.filterPrecision) / 10;
  rules.largest = p.maximumStrokeSize + 6;
  rules.smallest = smallest;
  int64_t budget = static_cast<int64_t>(source.width()) * source.height() / 2 * p.iterations;
  budget = budget / ((p.maximumStrokeSize - smallest) / 100 + 1) * 2;
  rules.budget = std::min<int64_t>(budget, 5000000000);
  rules.pumpEvery = 10000;
  rules.liveViewFirst = true;

  PreparePaper(source, drawing, paper);
  const Bitmap layer = ContourLayer(source, true, contourOptions, ctx);

  StampMark mark;
  mark.StretchFrom(pencil, rules.largest);
  auto nextPicture = [&]() -> const Bitmap& { return pencil; };
  if (StampingLoop(source, drawing, mark, 0, rules, nextPicture, ctx)) {
    ctx.Progress(rules.largest, rules.largest, 2, 2);
    FinishingShade(source, layer, drawing, p.edgeIntensity);
    AdjustSaturation(drawing, 10, ctx);
    EnhanceDetails(drawing, 10, ctx);
  }
  ctx.Processing = false;
}

}  // namespace velloria
