// The two paintings on the stroke engine: the watercolour (style 4) and the expressive
// brushstrokes (style 20).
#include "styles/painting_engine_styles.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "imaging/colour_ops.h"
#include "imaging/filters.h"
#include "imaging/numeric.h"
#include "styles/contour_strokes.h"

namespace velloria {
namespace {

// The generator after `draws` more draws, as one affine map s -> mul*s + add (mod 2^32):
// the single draw s -> a*s + 1 composed by repeated squaring.
struct DrawJump {
  uint32_t mul = 1, add = 0;
  uint32_t operator()(uint32_t seed) const { return mul * seed + add; }
};

DrawJump JumpOf(uint64_t draws) {
  DrawJump total;
  DrawJump step{RandomGenerator::kMultiplier, 1};  // the map of 2^i draws
  while (draws > 0) {
    if (draws & 1) total = {step.mul * total.mul, step.mul * total.add + step.add};
    step = {step.mul * step.mul, step.mul * step.add + step.add};
    draws >>= 1;
  }
  return total;
}

void SkipDraws(RandomGenerator& random, uint64_t draws) {
  random.setSeed(JumpOf(draws)(random.seed()));
}

// The smudging walk of the watercolour: parameter 3 + 1 sweeps of width*height + 1 steps,
// each moving a colour one pixel along the closest-coloured neighbour. Returns false when
// stopped.
bool SmudgingWalk(Bitmap& o, int colourBlending, int effectStrength, RunContext& ctx) {
  const int w = o.width(), h = o.height();
  RandomGenerator& random = ctx.random();
  const bool preview = ctx.isPreview() && !ctx.Processing;
  const int satEvery = effectStrength / 2 - colourBlending / 2 + 210;
  const int64_t steps = static_cast<int64_t>(w) * h + 1;
  int best = 10000;
  int dx = -100, dy = 0;
  int x = 0, y = 0;
  // The draws of a step do not depend on the picture, so the eight neighbour draws are
  // taken from the seed at once (seed after k draws = A_k*s + C_k), and the place the next
  // steps would restart from are known two steps ahead: they are fetched early, as restarts land
  // anywhere in the picture.
  std::array<DrawJump, 9> jumps;
  for (int k = 0; k <= 8; ++k) jumps[k] = JumpOf(k);
  const ptrdiff_t stride = static_cast<ptrdiff_t>(o.stride());
  std::array<ptrdiff_t, 8> offsets;
  std::array<int, 8> stepX, stepY;
  {
    int k = 0;
    for (int l = -1; l <= 1; ++l)
      for (int m = -1; m <= 1; ++m) {
        if (l == 0 && m == 0) continue;
        offsets[k] = l * 3 + m * stride;
        stepX[k] = l;
        stepY[k] = m;
        ++k;
      }
  }
  for (int i = 0; i <= effectStrength; ++i) {
    if (preview && effectStrength > 0)
      ctx.LiveView(o, -1);
    else
      ctx.Progress((effectStrength + i) / 2, effectStrength, 4, 4);
    ctx.pump();
    // A picture without an interior (narrower or lower than 3 pixels) has no place to
    // start from: the walk does nothing there.
    if (w >= 3 && h >= 3) {
      int untilSaturation = 0;  // j mod satEvery, counted
      int untilPump = 0;        // j mod 100, counted
      for (int64_t j = 0; j < steps; ++j) {
        bool restart = best >= colourBlending;
        if (!restart) {
          x += dx;
          y += dy;
          restart = x < 1 || x > w - 2 || y < 1 || y > h - 2;
        }
        if (restart) {
          x = random.Random(w - 2) + 1;
          y = random.Random(h - 2) + 1;
        }
        const uint32_t seed = random.seed();
        {
          // Step j + 2 restarts from one of two places, as step j + 1 restarts or not.
          const uint32_t next = jumps[8](seed);
          const uint32_t second[2] = {jumps[8](next), jumps[8](jumps[2](next))};
          for (const uint32_t from : second) {
            const uint32_t s1 = from * RandomGenerator::kMultiplier + 1;
            const uint32_t s2 = s1 * RandomGenerator::kMultiplier + 1;
            const int nx =
                static_cast<int>((uint64_t{s1} * static_cast<uint32_t>(w - 2)) >> 32) + 1;
            const int ny =
                static_cast<int>((uint64_t{s2} * static_cast<uint32_t>(h - 2)) >> 32) + 1;
            __builtin_prefetch(o.pixel(nx, ny - 1));
            __builtin_prefetch(o.pixel(nx, ny));
            __builtin_prefetch(o.pixel(nx, ny + 1));
          }
        }
        uint8_t* here = o.pixel(x, y);
        int colour[3] = {here[0], here[1], here[2]};
        if (untilSaturation == 0) {
          const Hls hls = RgbToHls(colour[2], colour[1], colour[0]);
          const Rgb rgb =
              HlsToRgb(hls.hue, hls.lightness, std::min(240, hls.saturation * 102 / 100));
          colour[0] = Clamp255(rgb.blue);
          colour[1] = Clamp255(rgb.green);
          colour[2] = Clamp255(rgb.red);
        }
        if (++untilSaturation == satEvery) untilSaturation = 0;
        best = 500;
        int chosen = -1;
        for (int k = 0; k < 8; ++k) {
          const uint8_t* n = here + offsets[k];
          const int diff =
              std::abs(n[0] - here[0]) + std::abs(n[1] - here[1]) + std::abs(n[2] - here[2]);
          const int draw = static_cast<int>((uint64_t{jumps[k + 1](seed)} * 3) >> 32);
          const bool better = (diff <= best - draw) & (diff > 3);
          best = better ? diff : best;
          chosen = better ? k : chosen;
        }
        random.setSeed(jumps[8](seed));
        if (chosen >= 0) {
          dx = stepX[chosen];
          dy = stepY[chosen];
        } else {
          dx = -100;
        }
        if (best <= colourBlending + 15) {
          uint8_t* next = here + offsets[chosen];
          if (best > colourBlending / 5 + 5) {
            const int lift = static_cast<int>(j % 8) / 5;
            for (int c = 0; c < 3; ++c) {
              colour[c] = std::min(255, (colour[c] + next[c]) / 2 + lift);
              here[c] = static_cast<uint8_t>(colour[c]);
            }
          }
          for (int c = 0; c < 3; ++c) next[c] = static_cast<uint8_t>(colour[c]);
        }
        if (ctx.StopRequested) {
          ctx.Progress(101, 100, 4, 4);
          return false;
        }
        if (untilPump == 0) ctx.pump();
        if (++untilPump == 100) untilPump = 0;
      }
    }
    if (i >= 3) {
      if (ctx.mayShowDrawing()) {
        if (ctx.isPreview() && !ctx.Processing)
          ctx.LiveView(o, -1);
        else if (ctx.Processing && o.width() != 220 && o.height() != 220)
          ctx.RefreshDrawing(o);
      }
      ctx.pump();
    }
  }
  return true;
}

// Each channel pushed away from the pixel's grey mean by 12 %.
void LiftSaturation(Bitmap& o) {
  for (int y = 0; y < o.height(); ++y) {
    uint8_t* px = o.row(y);
    for (int x = 0; x < o.width(); ++x, px += 3) {
      const int m = (px[0] + px[1] + px[2]) / 3;
      for (int c = 0; c < 3; ++c)
        px[c] = static_cast<uint8_t>(Clamp255(px[c] + (px[c] - m) * 12 / 100));
    }
  }
}

// Multiplies the brush marks W into O with strength p where W is not (nearly) white.
void MultiplyMarks(const Bitmap& marks, Bitmap& o, int p) {
  for (int y = 0; y < o.height(); ++y) {
    const uint8_t* wRow = marks.row(y);
    uint8_t* oRow = o.row(y);
    for (int x = 0; x < o.width(); ++x) {
      const uint8_t* wp = wRow + x * 3;
      if (wp[2] >= 254) continue;
      uint8_t* op = oRow + x * 3;
      for (int c = 0; c < 3; ++c)
        op[c] = static_cast<uint8_t>((op[c] * (255 - p) + (op[c] * wp[c] / 255) * p) / 255);
    }
  }
}

// The watercolour paper grain, (mean - paper) * strength / 255 added to each channel.
void AddPaperGrain(Bitmap& o, const PaperTextures& paper, int strength, RunContext& ctx) {
  const PaperArray& texture = paper.WatercolorPaper;
  const int mean = paper.WatercolorPaperMean;
  for (int y = 0; y < o.height(); ++y) {
    uint8_t* px = o.row(y);
    const int ty = y % 767;
    for (int x = 0; x < o.width(); ++x, px += 3) {
      const int add = (mean - texture.at(x % 1023, ty)) * strength / 255;
      for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>(Clamp255(px[c] + add));
    }
  }
  // Each channel of each pixel takes two draws of Random(1), always 0: they only move the
  // generator on.
  SkipDraws(ctx.random(), static_cast<uint64_t>(o.width()) * o.height() * 6);
}

}  // namespace

void DrawPainting(const Bitmap& source, Bitmap& output, const StyleParams& params,
                  const StampBrush& brush, const PaperTextures& paper, RunContext& ctx) {
  const StampedWatercolourSettings p = ViewOf<StampedWatercolourSettings>(params);
  ctx.Progress(0, 100, 1, 4);
  Bitmap s = source;
  s.setFormat(PixelFormat::Bgr24);
  const int w = s.width(), h = s.height();
  Bitmap marks = Bitmap::Filled(w, h, kWhite);
  const bool withMarks = p.edgeIntensity > 10;
  if (withMarks) {
    Bitmap guide;
    AddContourStrokes(s, guide, 15, p.edgeIntensity / 20 + 180, p.edgeIntensity / 20 + 15, ctx);
    ctx.pump();
    EnhanceDetails(guide, 35, ctx);
    ctx.Progress(100, 100, 2, 4);
    StampSettings settings;
    settings.style = 4;
    settings.parameter2 = p.edgeIntensity;
    settings.parameter3 = p.effectStrength;
    settings.brush = brush;
    StampBrushStrokes(guide, marks, 10, 100, 100, 2, settings, ctx);
    EnhanceDetails(marks, 35, ctx);
  }
  output = s;
  if (!SmudgingWalk(output, p.colourBlending, p.effectStrength, ctx)) return;
  AdjustBrightness(output, (p.darkenLighten - 127) / 3);
  LiftSaturation(output);
  EnhanceDetails(output, 25, ctx);
  if (withMarks) MultiplyMarks(marks, output, p.edgeIntensity);
  AddPaperGrain(output, paper, p.brushstrokeIntensity, ctx);
  ctx.Progress(101, 100, 4, 4);
  ctx.Processing = false;
}

void DrawExpressivePainting(Bitmap& source, Bitmap& output, const StyleParams& params,
                            const StampBrush& brush, RunContext& ctx) {
  const ExpressiveSettings p = ViewOf<ExpressiveSettings>(params);
  if (!ctx.isPreview()) ctx.Processing = true;
  source.setFormat(PixelFormat::Bgr24);
  output.setFormat(PixelFormat::Bgr24);
  EnhanceDetails(source, p.contrast / 5, ctx);
  const int a = p.maximumBrushSize / 4 + 15;
  const int n = a * p.precision * a / 256;
  StampSettings settings;
  settings.style = 20;
  settings.parameter2 = p.strokeCount;
  settings.parameter3 = p.precision;
  settings.brush = brush;
  StampBrushStrokes(source, output, a, n, p.strokeCount / 4 + 98, 1, settings, ctx);
  if (ctx.StopRequested) {
    ctx.Progress(101, 100, 4, 4);
    return;
  }
  Sharpen(output);
  if (p.detail > 0)
    StampBrushStrokes(source, output, a * 100 / 185, n, p.detail / 3 + 25, 2, settings, ctx);
  EnhanceDetails(output, p.contrast / 4, ctx);
  ctx.Progress(101, 100, 4, 4);
}

}  // namespace velloria
