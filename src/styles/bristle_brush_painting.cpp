// Style 28: bristle-brush painting. Straight strokes of a round bristle brush, stamped
// along a line across the local gradient, in about 1,800 levels from large ground strokes
// to small detail strokes; a stroke stops once too many of its pixels stray far from the
// source.
#include "styles/bristle_brush_painting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "imaging/colour_ops.h"
#include "imaging/filters.h"
#include "imaging/numeric.h"
#include "styles/paint_gradient.h"

namespace velloria {
namespace {

constexpr uint32_t kSeed = 69006;
constexpr int kPreviewSide = 220;

// A pixel of a stroke's footprint around the stamp centre: offset, the stroke colour z at
// the brush's alpha there, the opacity before the error reduction and 255 - the brush's red.
struct FootprintPixel {
  int16_t rx;
  int16_t phi;
  int16_t shade;
  int16_t z[3];
};

// The reduction of the opacity by the error e (1 .. 766) of a pixel: 10 e div 22 for small
// detail strokes; 10 e div 18 for tiny strokes; otherwise 10 e div 18 for close colours
// (e < w3 + 1) and 10 e div 12 for the others.
struct OpacityReductions {
  static constexpr int kErrors = 767;
  std::array<int16_t, kErrors> detail{}, tiny{}, normal{};
  explicit OpacityReductions(int w3) {
    for (int e = 0; e < kErrors; ++e) {
      detail[e] = static_cast<int16_t>((10 * e) / 22);
      tiny[e] = static_cast<int16_t>((10 * e) / 18);
      normal[e] = static_cast<int16_t>(e < w3 + 1 ? (10 * e) / 18 : (10 * e) / 12);
    }
  }
};

// What stays fixed for a whole run.
struct BristleBrushRun {
  const Bitmap& S;
  Bitmap& C;
  const Bitmap& K;  // the brush, alpha already scaled by the strength of effect
  int W, H;
  int abstraction;
  int F, w3;
  int hw0, hh0;
  bool tripled;
  OpacityReductions reductions;
  int previousLength = 0, previousWidth = 0;
  // The current stroke's footprint, row by row (rows -hh .. hh - 1, columns in order):
  // the offsets within distance wid of the centre where the brush alpha is at least 15.
  std::vector<FootprintPixel> footprint{};
  std::vector<int> rowStart{};
};

// delta 0 stands for the opacity 10 a div 15 of the levels above 1700, else a div delta.
void BuildFootprint(BristleBrushRun& r, int wid, int hw, int hh, const uint8_t* k,
                    const uint8_t* k2, int delta) {
  r.footprint.clear();
  r.rowStart.assign(static_cast<size_t>(2 * hh + 1), 0);
  const int64_t wid2 = int64_t{wid} * wid;
  for (int ry = -hh; ry < hh; ++ry) {
    r.rowStart[ry + hh] = static_cast<int>(r.footprint.size());
    const uint8_t* kRow = r.K.row(r.hh0 + ry);
    for (int rx = -hw; rx < hw; ++rx) {
      if (int64_t{rx} * rx + int64_t{ry} * ry > wid2) continue;
      const uint8_t* kp = kRow + 4 * (r.hw0 + rx);
      const int a = kp[3];
      if (a < 15) continue;
      FootprintPixel f;
      f.rx = static_cast<int16_t>(rx);
      f.phi = static_cast<int16_t>(delta > 0 ? a / delta : 10 * a / 15);
      f.shade = static_cast<int16_t>(255 - kp[2]);
      for (int c = 0; c < 3; ++c)
        f.z[c] = static_cast<int16_t>((a * k[c] + (256 - a) * k2[c]) >> 8);
      r.footprint.push_back(f);
    }
  }
  r.rowStart[2 * hh] = static_cast<int>(r.footprint.size());
}

bool IsWhite(const uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }

// One stroke at level L. Returns whether it ended with more bad pixels than its budget.
bool PaintStroke(BristleBrushRun& r, int L, RandomGenerator& random) {
  const Bitmap& S = r.S;
  Bitmap& C = r.C;
  const int W = r.W, H = r.H;
  int x = 0, y = 0;
  if (L < 1500) {
    x = random.Random(W - 2) + 1;
    y = random.Random(H - 2) + 1;
  } else {
    for (int attempt = 0; attempt < 250; ++attempt) {
      x = random.Random(W - 2) + 1;
      y = random.Random(H - 2) + 1;
      if (IsWhite(C.pixel(x, y))) break;
    }
  }
  const PaintGradient gradient = GradientAt(S, x, y);
  const int g = gradient.Strength();
  const int z0 = random.Random(r.abstraction);
  if (!(g >= 10 * r.abstraction - z0 || L >= 1700)) return false;

  const int gp = g / 128 + 1;
  const int range = std::max(0, (r.previousLength + r.previousWidth) / 6 - gp / 4);
  const int delta = std::min(random.Random(range) + 1, 5);
  uint8_t k[3], k2[3];
  std::memcpy(k, S.pixel(x, y), 3);
  for (int c = 0; c < 3; ++c) k2[c] = static_cast<uint8_t>(std::min(2 * k[c], 255));
  // Flat places get a random angle: a real quotient, 0 .. 6.27 radians.
  const double theta = gp > 1 ? gradient.EdgeAngle() : random.Random(628) / 100.0;
  int len = random.Random(gp / 2 + L / 80) + 2;
  int wid = random.Random(L / 65) + 1;
  if (L >= 1700) {
    len = std::max(20, std::min(r.K.width(), len * 180 / 100));
    wid = std::max(20, std::min(r.K.height(), wid * 220 / 100));
  }
  if (r.tripled) len *= 3, wid *= 3;

  const int dx = static_cast<int>(Floor(std::cos(theta) * len));
  const int dy = static_cast<int>(Floor(std::sin(theta) * len));
  const int x1 = std::clamp(x - dx, 0, W - 1), y1 = std::clamp(y - dy, 0, H - 1);
  const int x2 = x + dx, y2 = y + dy;
  if (wid >= r.K.height()) wid = r.K.height() - 1;
  r.previousLength = len, r.previousWidth = wid;
  const int hw = std::min(r.hw0, wid * 143 / 100);
  const int hh = std::min(r.hh0, wid * 143 / 100);

  const int64_t beta = int64_t{wid} * len * (L > 1700 ? 3 : 1);
  int64_t bad = 0;
  const int64_t ex = x2 - x1, ey = y2 - y1;
  const int N = static_cast<int>(std::floor(std::sqrt(static_cast<double>(ex * ex + ey * ey))));
  if (N < 1) return false;
  BuildFootprint(r, wid, hw, hh, k, k2, L <= 1700 ? delta : 0);
  const bool stopInRow = L < 1700;
  const bool smallDetail = L <= r.F + r.w3 + 50 && wid <= 25 && len <= 25 && gp >= 10;
  const bool tiny = wid < 5 && len < 5 && gp > 16;
  const int16_t* reduction = smallDetail ? r.reductions.detail.data()
                             : tiny      ? r.reductions.tiny.data()
                                         : r.reductions.normal.data();
  const std::vector<FootprintPixel>& pixels = r.footprint;
  for (int t = 1; t <= N && bad <= beta; ++t) {
    const int cx = static_cast<int>((int64_t{x2} * t + int64_t{N - t} * x1) / N);
    const int cy = static_cast<int>((int64_t{y2} * t + int64_t{N - t} * y1) / N);
    const int ryLo = std::max(-hh, -cy), ryHi = std::min(hh - 1, H - 1 - cy);
    const int rxLo = std::max(-hw, -cx), rxHi = std::min(hw - 1, W - 1 - cx);
    bool stop = false;
    for (int ry = ryLo; ry <= ryHi && !stop; ++ry) {
      const int py = cy + ry;
      const uint8_t* sRow = S.row(py);
      uint8_t* cRow = C.row(py);
      const int first = r.rowStart[ry + hh], last = r.rowStart[ry + hh + 1];
      for (int i = first; i < last; ++i) {
        const FootprintPixel& f = pixels[i];
        if (f.rx < rxLo) continue;
        if (f.rx > rxHi) break;
        const int px = cx + f.rx;
        const uint8_t* sp = sRow + 3 * px;
        const int e =
            std::abs(sp[0] - f.z[0]) + std::abs(sp[1] - f.z[1]) + std::abs(sp[2] - f.z[2]) + 1;
        if (e >= 500) ++bad;
        const int phi = std::min(f.phi - reduction[e], 255);
        if (phi >= 5) {
          uint8_t* cp = cRow + 3 * px;
          for (int c = 0; c < 3; ++c) {
            cp[c] =
                static_cast<uint8_t>(((256 - phi) * cp[c] + ((phi * f.shade * f.z[c]) >> 8)) >> 8);
          }
        }
        // Below level 1700 the walk ends at the first pixel after the budget is exceeded.
        if (stopInRow && bad > beta) {
          stop = true;
          break;
        }
      }
      if (bad > beta) break;
    }
  }
  return bad > beta;
}

}  // namespace

void DrawBristleBrushPainting(Bitmap& source, Bitmap& output, const StyleParams& params,
                              const Bitmap& brush, bool tripled, RunContext& ctx) {
  const BristleBrushSettings p = ViewOf<BristleBrushSettings>(params);
  RandomGenerator& random = ctx.random();
  random.setSeed(kSeed);
  const int W = source.width(), H = source.height();
  const bool preview = ctx.isPreview();
  output = Bitmap::Filled(W, H, kWhite);
  if (preview) {
    ctx.LiveView(Bitmap::Filled(kPreviewSide, kPreviewSide, kWhite), -1);
    ctx.pump();
  }
  ctx.Progress(0, 100, 1, 1);
  AdjustSaturation(source, (p.saturation * 100 - 12800) / 128, ctx);

  const int F = 4 * p.minimumBrushSize;
  const int w = p.effectStrength / 2 + 128;
  Bitmap K = brush;
  K.setFormat(PixelFormat::Bgra32);
  for (int y = 0; y < K.height(); ++y) {
    uint8_t* q = K.row(y);
    for (int x = 0; x < K.width(); ++x, q += 4)
      q[3] = static_cast<uint8_t>(std::min(255, w * q[3] / 255));
  }
  BristleBrushRun run{source,
                      output,
                      K,
                      W,
                      H,
                      p.abstraction,
                      F,
                      w / 3,
                      K.width() / 2,
                      K.height() / 2,
                      tripled,
                      OpacityReductions(w / 3)};
  // The gradient needs a neighbour on every side: smaller pictures get no strokes.
  const bool strokes = W >= 3 && H >= 3;

  const int L0 = 1800 + std::min(p.iterations / 2, 50);
  int nb = 0;
  const int R = std::max(1, (W / 20) * (H / 20) / 100);
  int s = 0;
  for (int L = L0; L >= F; --L) {
    for (int rep = 0; rep < R; ++rep) {
      if (L % 2 == 0) {
        if (ctx.StopRequested) {
          ctx.Progress(101, 100, 1, 1);
          return;
        }
        if (L <= 1570) {
          nb = (1600 - L) / 40;
          if (L <= F + 500) nb *= 3;
        }
        const int A = std::max(0, p.iterations * nb / 40);
        for (s = 0; s <= A; ++s) {
          if (strokes && PaintStroke(run, L, random)) break;
          ctx.pump();
        }
      }
      if ((L + s) % (35 - L / 120) == 0) {
        if (preview) {
          ctx.LiveView(output, -1);
        } else {
          ctx.RefreshDrawing(output);
          ctx.pump();
          ctx.Progress(1850 - L, 1850 - F, 1, 1);
        }
      }
    }
  }
  Sharpen(output);
  Sharpen(output);
  Sharpen(output);
  ctx.Progress(101, 100, 1, 1);
}

}  // namespace velloria
