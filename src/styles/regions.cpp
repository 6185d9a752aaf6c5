#include "styles/regions.h"

#include <algorithm>

#include "imaging/colour_ops.h"
#include "imaging/numeric.h"
#include "styles/region_pass.h"

namespace velloria {
namespace {

// Every pixel the region pass left free is shaded by the paper from the source.
void ShadeUncovered(const Bitmap& source, Bitmap& output, const PaperArray& paper, int paperMean,
                    int strength) {
  for (int y = 0; y < source.height(); ++y) {
    const uint8_t* s = source.row(y);
    uint8_t* o = output.row(y);
    for (int x = 0; x < source.width(); ++x, s += 3, o += 3) {
      if (!IsWhite(o)) continue;
      const int t = PaperAt(paper, x, y);
      for (int c = 0; c < 3; ++c) o[c] = PaperShade(s[c], paperMean, t, strength);
    }
  }
}

// Grain (watercolour only) and brightness, columns outer: one random draw per pixel in
// that order, also when its range is 0.
void GrainAndBrightness(Bitmap& output, bool grain, int lightness, RandomGenerator& random) {
  const int shift = lightness - 127;
  for (int x = 0; x < output.width(); ++x) {
    for (int y = 0; y < output.height(); ++y) {
      uint8_t* o = output.pixel(x, y);
      const int a = grain ? (o[0] + o[1] + o[2]) >> 5 : 0;
      const int offset = a + random.Random(a >> 2) + shift;
      for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(Clamp255(o[c] + offset));
    }
  }
}

// Outlines from the source's edges, stronger in dark places: h = ((D div 4) * (356 - grey))
// div 256, at most 65, subtracted from the output where it reaches 5.
void DarkenEdges(const Bitmap& source, Bitmap& output) {
  for (int y = 0; y + 1 < source.height(); ++y) {
    const uint8_t* s = source.row(y);
    const uint8_t* below = source.row(y + 1);
    uint8_t* o = output.row(y);
    for (int x = 0; x + 1 < source.width(); ++x, s += 3, below += 3, o += 3) {
      const int d = NeighbourDifference(s, s + 3, below);
      const int h = std::min(((d / 4) * (356 - (s[0] + s[1] + s[2]) / 3)) / 256, 65);
      if (h < 5) continue;
      for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(std::max(o[c] - h, 0));
    }
  }
}

}  // namespace

void RegionPaint(const Bitmap& sourceIn, Bitmap& output, std::string_view variant,
                 const StyleParams& params, const PaperTextures& papers, RunContext& ctx) {
  const RegionPaintSettings p = ViewOf<RegionPaintSettings>(params);
  Bitmap converted;
  const Bitmap& source = Source24(sourceIn, converted);
  const bool watercolor = variant == kWatercolorVariant;
  const PaperArray& paper = watercolor ? papers.WatercolorPaper : papers.ImpastoPaper;
  const int paperMean = watercolor ? papers.WatercolorPaperMean : papers.ImpastoPaperMean;

  output = Bitmap::Filled(source.width(), source.height(), kWhite);
  // The drawing pane starts from a blank sheet.
  if (ctx.Processing && ctx.mayShowDrawing()) ctx.RefreshDrawing(output);
  Bitmap mask = Bitmap::Filled(source.width(), source.height(), kWhite);
  ctx.Progress(0, 85, 1, 1);

  RegionPassSettings settings;
  settings.strength = p.effectStrength;
  settings.simplification = p.simplification;
  settings.paper = &paper;
  settings.paperMean = paperMean;
  settings.paperStrength = p.brushstrokeIntensity;
  if (!RunRegionPass(source, output, mask, settings, ctx)) return;
  mask = Bitmap();

  ShadeUncovered(source, output, paper, paperMean, p.brushstrokeIntensity);
  ctx.Progress(85, 85, 1, 1);
  GrainAndBrightness(output, watercolor, p.darkenLighten, ctx.random());
  DarkenEdges(source, output);
  AdjustSaturation(output, (p.colourIntensity - 50) * 2, ctx);
  if (ctx.Processing && ctx.mayShowDrawing()) ctx.RefreshDrawing(output);
  ctx.BusyCursor(false);
  ctx.Processing = false;
}

}  // namespace velloria
