/*
 * Draws the abstract style by painting each layer onto a white copy, adding its bytes into
 * per-channel 16-bit sums, and then writing the shifted average into c. The average then goes
 * through detail enhancement and saturation.
 */
#include "styles/abstract.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "imaging/canvas.h"
#include "imaging/colour_ops.h"
#include "imaging/filters.h"

namespace velloria {
namespace {

constexpr int kShapeSpacing = 40;  // one shape per 40 x 40 pixels ...
constexpr int kMostShapes = 100;   // ... but no more than this (plus one) per layer

}  // namespace

void DrawAbstract(const Bitmap& s, Bitmap& c, const AbstractSettings& p, int controlWidth,
                  RunContext& ctx) {
  const int a = p.maximumRadius, b = p.layerCount;
  const int w = s.width(), h = s.height();
  RandomGenerator& rng = ctx.random();
  rng.setSeed(static_cast<uint32_t>(a + b));
  // The product is formed in int before the division; for example a = 9 and controlWidth = 628
  // give z = 10 * 628 / 314 = 20.
  const double z = static_cast<double>((a + 1) * controlWidth) / 314;
  const int zWhole = static_cast<int>(std::floor(z));

  const size_t pixels = static_cast<size_t>(std::max(w, 0)) * std::max(h, 0);
  std::vector<uint16_t> sums(pixels * 3, 0);
  Bitmap layer = Bitmap::Filled(w, h, kWhite);
  // c stays white until the averaging, so each layer restarts from it.
  c = layer;
  ctx.Progress(0, 100, 1, 3);
  if (pixels == 0) return;

  Canvas canvas(layer);
  // A 400 x 300 picture gives 10 * 7 = 70, so 71 shapes per layer because q runs to shapes
  // inclusive.
  const int shapes = std::min((w / kShapeSpacing) * (h / kShapeSpacing), kMostShapes);
  int layers = 0;
  for (int i = 0; i <= b; ++i) {
    layer = c;  // white again
    for (int q = 0; q <= shapes; ++q) {
      // The size bound drops by 4 per layer: with b = 3 and zWhole = 20, layer 0 draws Random(32)
      // and layer 3 draws Random(20).
      const int d = rng.Random(4 * b + zWhole - 4 * i);
      const int x = rng.Random(w);
      const int y = rng.Random(h);
      const ColourValue k = s.colourAt(x, y);
      canvas.pen = {k, 1, PenStyle::Solid};
      canvas.brush = {k, BrushStyle::Solid};
      const int half = d / 2;
      if (q % 4 != 0)
        canvas.ellipse(x - half, y - half, x + half, y + half);
      else
        canvas.fillRect({x - half, y - half, x + half, y + half});
      if (q % 50 == 0) ctx.pump();
    }
    for (int y = 0; y < h; ++y) {
      const uint8_t* in = layer.row(y);
      uint16_t* sum = sums.data() + static_cast<size_t>(y) * w * 3;
      for (int x = 0; x < w * 3; ++x) sum[x] = static_cast<uint16_t>(sum[x] + in[x]);
    }
    ++layers;
    ctx.pump();
    ctx.Progress(i, b, 1, 3);
    // layers counts only finished layers, so the average divides by those actually summed.
    if (ctx.StopRequested) break;
  }

  const int offset = p.darkenLighten - 127;
  for (int y = 0; y < h; ++y) {
    const uint16_t* sum = sums.data() + static_cast<size_t>(y) * w * 3;
    uint8_t* out = c.row(y);
    for (int x = 0; x < w * 3; ++x)
      out[x] = static_cast<uint8_t>(std::clamp(sum[x] / layers + offset, 0, 255));
  }
  // The averaging runs column by column; its reports follow each column.
  for (int x = 0; x < w; ++x) ctx.Progress(x, w - 1, 2, 3);

  // Releases the layer picture before the filters run.
  layer = Bitmap();
  ctx.Progress(33, 100, 3, 3);
  EnhanceDetails(c, p.contrast / 2, ctx);
  ctx.Progress(67, 100, 3, 3);
  AdjustSaturation(c, 2 * p.colourIntensity - 100, ctx);
  ctx.Progress(101, 100, 3, 3);
}

}  // namespace velloria
