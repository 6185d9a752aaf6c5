// Style 6: the median-and-merge painting.
#include "styles/strokes.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "imaging/colour_ops.h"
#include "imaging/filters.h"
#include "imaging/numeric.h"
#include "imaging/texture_overlay.h"
#include "styles/box_median.h"

namespace velloria {

namespace {

// The merged value of n pixels (n = 1..4) whose channel values add up to `sum`: sum div n,
// plus one when the remainder exceeds n div 2, at most 255. n = 1 gives the value itself.
struct MergeMeans {
  std::array<std::array<uint8_t, 4 * 255 + 1>, 5> of{};
  MergeMeans() {
    for (int n = 1; n <= 4; ++n)
      for (int sum = 0; sum <= 4 * 255; ++sum) {
        int m = sum / n;
        if (sum % n > n / 2) ++m;
        of[n][sum] = static_cast<uint8_t>(std::min(m, 255));
      }
  }
};

inline int Distance(const uint8_t* p, int aB, int aG, int aR) {
  const int r = 2 * std::abs(p[2] - aR);
  const int g = std::abs(p[1] - aG);
  const int b = std::abs(p[0] - aB);
  return std::max(r, std::max(g, b));
}

}  // namespace

void MergeBlockPass(Bitmap& out, int pass, int colourBlending) {
  static const MergeMeans means;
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
      uint8_t* b = a + bpp;
      uint8_t* c = below + x * bpp;
      uint8_t* d = c + bpp;
      const int aB = a[0], aG = a[1], aR = a[2];
      // Four equal pixels stay as they are whether they join or not (the mean of equal
      // values is that value): flat blocks, common after posterising, are skipped.
      if (b[0] == aB && b[1] == aG && b[2] == aR && c[0] == aB && c[1] == aG && c[2] == aR &&
          d[0] == aB && d[1] == aG && d[2] == aR) {
        continue;
      }
      const int threshold = colourBlending + (aB + aG + aR) / 30 - 25;
      const int jb = Distance(b, aB, aG, aR) < threshold;
      const int jc = Distance(c, aB, aG, aR) < threshold;
      const int jd = Distance(d, aB, aG, aR) < threshold;
      // With nothing joined the mean of a alone is a: every write below keeps the block.
      const auto& mean = means.of[1 + jb + jc + jd];
      for (int k = 0; k < 3; ++k) {
        const uint8_t m = mean[a[k] + jb * b[k] + jc * c[k] + jd * d[k]];
        a[k] = m;
        b[k] = jb ? m : b[k];
        c[k] = jc ? m : c[k];
        d[k] = jd ? m : d[k];
      }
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

void MergePaint(Bitmap& input, Bitmap& output, const StyleParams& params,
                const SelfFinishing& finishing, int phase, int phaseCount, RunContext& ctx) {
  const MedianMergeSettings p = ViewOf<MedianMergeSettings>(params);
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

  const int passes = p.effectStrength;
  for (int k = 0; k <= passes; ++k) {
    if (!ctx.isPreview()) {
      ctx.Progress(k, passes, phase, phaseCount);
      ctx.pump();
      if (ctx.StopRequested) return;
    }
    MergeBlockPass(output, k, p.colourBlending);
  }
  ShiftLevels(output, p.darkenLighten - 127);
  if (finishing.SoftenEdges) SoftenImage(output);
  for (int k = 0; k < 3; ++k) Sharpen(output);
  if (finishing.Texture != nullptr)
    OverlayTexture(output, *finishing.Texture, finishing.TextureStrength);
}

void MedianMergePaint(Bitmap& picture, const StyleParams& params, const SelfFinishing& finishing,
                      int phaseCount, RunContext& ctx) {
  const MedianMergeSettings p = ViewOf<MedianMergeSettings>(params);
  Bitmap smoothed = picture;
  BlurImage(smoothed);
  BoxMedian(picture, smoothed, p.brushSize + 1, 1, phaseCount, ctx);
  Sharpen(smoothed);
  MergePaint(smoothed, picture, params, finishing, phaseCount, phaseCount, ctx);
}

}  // namespace velloria
