// Style 5: brushstroke painting. A direction field from the source's gradient steers
// curved strokes of an alpha brush: a coarse underpainting at half size, then 501 rounds
// of ever finer strokes; from round 15 on every stroke is tried on a trial sheet and kept
// only where it lowers the difference to the source by the acceptance factor.
#include "styles/brushstroke_painting.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "assets/repository.h"
#include "imaging/canvas.h"
#include "imaging/colour_ops.h"
#include "imaging/filters.h"
#include "imaging/numeric.h"
#include "styles/paint_gradient.h"
#include "styles/row_brush.h"

namespace velloria {
namespace {

constexpr uint32_t kSeed = 1969;
constexpr int kPreviewSide = 220;
constexpr int kLastRound = 500;

// Magnitude and angle of the local edge for every pixel; the outer border stays 0, 0.
struct DirectionField {
  int width = 0;
  std::vector<int32_t> magnitude;
  std::vector<float> angle;
  int32_t Magnitude(int x, int y) const { return magnitude[static_cast<size_t>(y) * width + x]; }
  float Angle(int x, int y) const { return angle[static_cast<size_t>(y) * width + x]; }
};

DirectionField MakeDirectionField(const Bitmap& s, RandomGenerator& random) {
  DirectionField f;
  f.width = s.width();
  const size_t n = static_cast<size_t>(s.width()) * s.height();
  f.magnitude.assign(n, 0);
  f.angle.assign(n, 0.0f);
  for (int y = 1; y <= s.height() - 2; ++y) {
    for (int x = 1; x <= s.width() - 2; ++x) {
      const PaintGradient g = GradientAt(s, x, y);
      const size_t i = static_cast<size_t>(y) * f.width + x;
      f.magnitude[i] = g.Strength() / 32;
      // Flat cells get a small random angle (a real quotient: Random(628) / 1000 radians).
      f.angle[i] = f.magnitude[i] > 0 ? static_cast<float>(g.EdgeAngle())
                                      : static_cast<float>(random.Random(628) / 1000.0);
    }
  }
  return f;
}

// The underpainting brush colour: the source colour at one point plus a small random
// change per brush pixel (15, or minus Random(10) when Random(bx + by) is a multiple of 3).
void ColourUnderpaintingBrush(painting_detail::RowBrush& brush, const uint8_t* colour,
                              RandomGenerator& random) {
  for (int by = 0; by < brush.height; ++by) {
    uint8_t* p = brush.colourRow(by);
    for (int bx = 0; bx < brush.width; ++bx, p += 3) {
      const int delta = random.Random(bx + by) % 3 != 0 ? 15 : -random.Random(10);
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(Clamp255(colour[c] + delta));
    }
  }
}

// The round brush colour: for brush pixels whose target lies inside the picture, the
// centre's colour or the pixel's own (by Random(150) + offset against the abstraction
// threshold), plus 25 or minus Random(20).
void ColourRoundBrush(painting_detail::RowBrush& brush, const Bitmap& s, int x0, int y0,
                      const uint8_t* centre, int offset, int threshold, RandomGenerator& random) {
  const int bxLo = std::max(0, -x0), bxHi = std::min(brush.width, s.width() - x0);
  const int byLo = std::max(0, -y0), byHi = std::min(brush.height, s.height() - y0);
  for (int by = byLo; by < byHi; ++by) {
    uint8_t* p = brush.colourRow(by);
    const uint8_t* own = s.row(y0 + by);
    for (int bx = bxLo; bx < bxHi; ++bx) {
      const int delta = random.Random(bx + by) % 3 != 0 ? 25 : -random.Random(20);
      const uint8_t* base = random.Random(150) + offset < threshold ? centre : own + 3 * (x0 + bx);
      uint8_t* q = p + 3 * bx;
      for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>(Clamp255(base[c] + delta));
    }
  }
}

// Copies the rectangle columns left..right-1, rows top..bottom-1 of `from` onto `to`.
void CopyBlock(const Bitmap& from, Bitmap& to, int left, int top, int right, int bottom) {
  if (right <= left) return;
  for (int y = top; y < bottom; ++y) {
    std::memcpy(to.row(y) + 3 * left, from.row(y) + 3 * left,
                static_cast<size_t>(right - left) * 3);
  }
}

}  // namespace

void StampWeightedAlphaBrush(const Bitmap& brush, Bitmap& target, int px, int py, int sw, int kw) {
  painting_detail::StampRowBrush(painting_detail::RowBrush::From(brush), target, px, py, sw, kw);
}

void DrawBrushstrokePainting(const Bitmap& source, Bitmap& output, const StyleParams& params,
                             RunContext& ctx) {
  const BrushstrokeSettings p = ViewOf<BrushstrokeSettings>(params);
  RandomGenerator& random = ctx.random();
  random.setSeed(kSeed);
  const Bitmap& s = source;
  const int W = s.width(), H = s.height();
  // An empty picture has no pixel to paint (and no direction field to read).
  if (s.empty()) {
    output = Bitmap();
    return;
  }
  const int m = p.strokeLength / 4;
  const int q = 28 - p.strokeLength / 10;
  const int skip = 255 - p.strokeCount;
  const int64_t f = p.strokeCount / 25 + 1;
  // A real quotient in single precision: 1 .. 1.025 over the slider's range.
  const float a = static_cast<float>(p.abstraction) / 4000.0f + 1.0f;
  const bool preview = ctx.isPreview();
  const bool paneShown = ctx.Processing && ctx.mayShowDrawing();

  if (preview) {
    ctx.LiveView(Bitmap::Filled(kPreviewSide, kPreviewSide, kWhite), -1);
    ctx.pump();
  } else {
    ctx.Progress(0, 100, 1, 1);
  }
  if (!output.sameSize(s) || output.format() != PixelFormat::Bgr24) output = Bitmap(W, H);
  output.fill(kWhite);
  Bitmap& C = output;

  const DirectionField field = MakeDirectionField(s, random);
  auto stopped = [&]() {
    if (!ctx.StopRequested) return false;
    ctx.Progress(101, 100, 1, 1);
    return true;
  };

  // Underpainting at half size on U (C is white, so U starts white).
  Bitmap U = Bitmap::Filled(W / 2, H / 2, kWhite);
  using painting_detail::RowBrush;
  RowBrush brush = RowBrush::From(RepositoryBitmap(RepositoryPicture::RoundStampBrush));
  int bw = brush.width, bh = brush.height;
  for (int gy = 0; gy <= U.height() / 40; ++gy) {
    if (gy % 4 == 0 && !preview) {
      if (gy % 8 == 0 && paneShown) {
        // C is still white: it lends its store to the pane's view of U and is whitened again.
        Canvas(C).stretchDraw({0, 0, W, H}, U);
        ctx.RefreshDrawing(C);
        C.fill(kWhite);
      }
      ctx.pump();
    }
    for (int gx = 0; gx <= U.width() / 40; ++gx) {
      const int x0 = 40 * gx, y0 = 40 * gy;
      if (stopped()) return;
      if (bw / 2 + x0 <= U.width() - 1 && bh / 2 + y0 <= U.height() - 1) {
        ColourUnderpaintingBrush(brush, s.pixel(2 * (bw / 2 + x0), 2 * (bh / 2) + 2 * y0), random);
      }
      double v;
      const int fx = x0 / 2 + bw / 2, fy = y0 / 2 + bh / 2;
      if (fx >= 2 && fx < U.width() - 1 && fy >= 2 && fy < U.height() - 1) {
        v = field.Angle(fx, fy);
      } else {
        v = random.RandomFloat() * 6.28;
      }
      double c = random.RandomFloat() * 0.005 - 0.0025;
      const int t = random.Random(p.brushstrokeIntensity / 10);
      const int sw = t + 15, kw = 240 - t;
      int n = random.Random((U.width() + U.height()) / 128);
      n += random.Random(20) + 11;
      for (int i = 0; i < n; ++i) {
        const int px = x0 + static_cast<int>(Floor(i * std::cos(v)));
        const int py = y0 + static_cast<int>(Floor(i * std::sin(v)));
        if (random.Random(100) >= 75) c += random.RandomFloat() * 0.003 - 0.0015;
        painting_detail::StampRowBrush(brush, U, px, py, sw, kw);
        v += c;
      }
      ctx.pump();
    }
  }
  Canvas(C).stretchDraw({0, 0, W, H}, U);
  if (!preview && paneShown) ctx.RefreshDrawing(C);
  ctx.pump();
  U = Bitmap();

  // The rounds. P is the trial sheet of the test mode.
  Bitmap P = C;
  int64_t mult = 1;
  bool testMode = false;
  const int threshold = p.abstraction / 5 + 80;
  for (int k = 0; k <= kLastRound; ++k) {
    const int64_t G = (int64_t{W} * H * f / 48400) * mult;
    for (int64_t l = 0; l <= G; ++l) {
      if (l % 25 == 0) ctx.pump();
      if (l == 0) {
        if (k == 15) testMode = true;
        if (k == 50) brush = RowBrush::From(RepositoryBitmap(RepositoryPicture::FlatStampBrush));
        if (k == 400) {
          mult = 8;
          brush = RowBrush::From(RepositoryBitmap(RepositoryPicture::SmallStampBrush));
        }
        bw = brush.width, bh = brush.height;
      }
      const int cx = random.Random(W - 1);
      const int cy = random.Random(H - 1);
      const int x0 = cx - bw / 2, y0 = cy - bh / 2;
      bool painted = random.Random(290) >= skip;
      if (painted && k > 50 && field.Magnitude(cx, cy) < random.Random(k / 4)) painted = false;
      if (painted) {
        double u = field.Angle(cx, cy);
        const int offset = random.Random(100) < 70 ? -50 : 100;
        ColourRoundBrush(brush, s, x0, y0, s.pixel(cx, cy), offset, threshold, random);
        const double r = random.RandomFloat();
        int n = std::min(random.Random((500 - k) / q), 150) + field.Magnitude(cx, cy) * 2 / q;
        n = std::max(n, 10);
        int left = 0, right = 0, top = 0, bottom = 0;
        int64_t before = 0;
        if (testMode) {
          const int ex = x0 + static_cast<int>(Floor(n * std::cos(u)));
          const int ey = y0 + static_cast<int>(Floor(n * std::sin(u)));
          left = std::clamp(std::min(x0, ex) - bw - m, 0, W - 1);
          right = std::clamp(std::max(x0, ex) + bw + m, 0, W - 1);
          top = std::clamp(std::min(y0, ey) - bh - m, 0, H - 1);
          bottom = std::clamp(std::max(y0, ey) + bh + m, 0, H - 1);
          CopyBlock(C, P, left, top, right, bottom);
          before = 32 * painting_detail::SumAbsDifference(C, s, left, top, right, bottom);
        }
        const int t =
            random.Random(p.brushstrokeIntensity / 4 + k / 30) + p.brushstrokeIntensity / 25;
        const int sw = t, kw = 255 - t;
        double c = r * 0.009 - 0.0045;
        for (int i = 0; i <= n; ++i) {
          const int px = x0 + static_cast<int>(Floor(i * std::cos(u)));
          const int py = y0 + static_cast<int>(Floor(i * std::sin(u)));
          if (testMode) {
            if (random.Random(100) > 80) c += random.RandomFloat() * 0.003 - 0.0015;
            painting_detail::StampRowBrush(brush, P, px, py, sw, kw);
          } else {
            if (random.Random(100) > 85) c += random.RandomFloat() * 0.002 - 0.001;
            painting_detail::StampRowBrush(brush, C, px, py, sw, kw);
          }
          u += c;
        }
        if (testMode) {
          const int64_t after =
              32 * painting_detail::SumAbsDifference(P, s, left, top, right, bottom);
          if (static_cast<double>(before) > static_cast<double>(after) * static_cast<double>(a)) {
            CopyBlock(P, C, left, top, right, bottom);
          }
        }
        if (stopped()) return;
      }
      if (l == 0 && (k < 5 || k % 5 == 0)) {
        if (preview) {
          if (k % 10 == 0) ctx.LiveView(C, -1);
        } else if ((k < 5 || k % 10 == 0) && paneShown) {
          ctx.RefreshDrawing(C);
          ctx.Progress(k, kLastRound, 1, 1);
        }
        ctx.pump();
      }
    }
  }
  brush = RowBrush();
  P = Bitmap();
  Sharpen(C);
  AdjustSaturation(C, (p.colourIntensity * 100 - 12800) / 128, ctx);
  if (!preview) ctx.Progress(101, 100, 1, 1);
}

}  // namespace velloria
