// Style 6: the median-and-merge painting.
#include "styles/strokes.h"

#include <algorithm>
#include <cstdlib>

#include "imaging/colour_ops.h"
#include "imaging/filters.h"
#include "imaging/numeric.h"
#include "imaging/texture_overlay.h"
#include "styles/box_median.h"

namespace velloria {

void MergeBlockPass(Bitmap& out, int pass, int p1) {
  const int shift = pass % 2;
  const int bpp = out.bytesPerPixel();
  const int blocksAcross = out.width() / 2 - 1;
  const int blocksDown = out.height() / 2 - 1;
  for (int j = 0; j < blocksDown; ++j) {
    const int y = 2 * j + shift;
    uint8_t* top = out.row(y);
    uint8_t* below = out.row(y + 1);
    for (int i = 0; i < blocksAcross; ++i) {
      const int x = 2 * i + shift;
      uint8_t* a = top + x * bpp;
      uint8_t* others[3] = {a + bpp, below + x * bpp, below + (x + 1) * bpp};  // b, c, d
      const int threshold = p1 + (a[0] + a[1] + a[2]) / 30 - 25;
      uint8_t* joined[4] = {a, nullptr, nullptr, nullptr};
      int n = 1;
      for (uint8_t* q : others) {
        const int distance = std::max({2 * std::abs(q[2] - a[2]), std::abs(q[1] - a[1]), std::abs(q[0] - a[0])});
        if (distance < threshold) joined[n++] = q;
      }
      if (n < 2) continue;
      uint8_t mean[3];
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int k = 0; k < n; ++k) sum += joined[k][c];
        int m = sum / n;
        if (sum % n > n / 2) ++m;
        mean[c] = static_cast<uint8_t>(std::min(m, 255));
      }
      for (int k = 0; k < n; ++k) std::copy(mean, mean + 3, joined[k]);
    }
  }
}

namespace {

// Rows 1 .. H - 1 and columns 1 .. W - 1: every channel moves by `shift`, clamped.
void ShiftLevels(Bitmap& out, int shift) {
  const int bpp = out.bytesPerPixel();
  for (int y = 1; y < out.height(); ++y) {
    uint8_t* p = out.row(y) + bpp;
    for (int x = 1; x < out.width(); ++x, p += bpp)
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(Clamp255(p[c] + shift));
  }
}

}  // namespace

void MergePaint(Bitmap& input, Bitmap& output, const StyleParams& p, const SelfFinishing& finishing,
                int phase, int phaseCount, RunContext& ctx) {
  ctx.random().setSeed(1969);
  ctx.BusyCursor(true);
  output = Bitmap::Filled(input.width(), input.height(), kWhite);
  SoftenImage(input);
  AdjustSaturation(input, 15, ctx);
  ctx.pump();
  if (ctx.StopRequested) return ctx.BusyCursor(false);
  EnhanceDetails(input, 25, ctx);
  ctx.pump();
  if (ctx.StopRequested) return ctx.BusyCursor(false);
  output = input;
  output.setFormat(PixelFormat::Bgr24);
  ctx.BusyCursor(false);

  const int passes = p[2];
  for (int k = 0; k <= passes; ++k) {
    if (ctx.ParametersHidden()) {
      ctx.Progress(k, passes, phase, phaseCount);
      ctx.pump();
      if (ctx.StopRequested) return;
    }
    MergeBlockPass(output, k, p[0]);
  }
  ShiftLevels(output, p[3] - 127);
  if (finishing.SoftenEdges) SoftenImage(output);
  for (int k = 0; k < 3; ++k) Sharpen(output);
  if (finishing.Texture != nullptr) OverlayTexture(output, *finishing.Texture, finishing.TextureStrength);
}

void MedianMergePaint(Bitmap& picture, const StyleParams& p, const SelfFinishing& finishing,
                      int phaseCount, RunContext& ctx) {
  Bitmap smoothed = picture;
  BlurImage(smoothed);
  BoxMedian(picture, smoothed, p[1] + 1, 1, phaseCount, ctx);
  Sharpen(smoothed);
  MergePaint(smoothed, picture, p, finishing, phaseCount, phaseCount, ctx);
}

}  // namespace velloria
