// Painting 4 (style 7): a greedy search of rotated rectangles on a reduced copy of the
// picture; each winner is painted at full size with a brush picture and recorded.
#include "styles/brush_picture_painting.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "imaging/numeric.h"
#include "imaging/resample.h"

namespace velloria {
namespace {

// (dR^2 + dG^2 + dB^2) div 3 between two BGR pixels.
inline int SquaredError(const uint8_t* a, const uint8_t* b) {
  const int db = a[0] - b[0], dg = a[1] - b[1], dr = a[2] - b[2];
  return (dr * dr + dg * dg + db * db) / 3;
}

struct Candidate {
  int x = 0, y = 0;
  int64_t length = 0, width = 0;
  int angle = 0;
  ColourValue colour = 0;
  StrokeBox box;
};

// A coordinate drawn as Random(n - 2) + 2 lies outside a picture narrower than 3 pixels;
// it is brought inside.
inline int Inside(int v, int n) { return std::clamp(v, 0, n - 1); }

// The stroke's length and width at iteration k of K (step 4.2.1).
void DrawStrokeSize(int64_t k, int64_t K, int W, int H, int minSize, int maxSize,
                    bool startFromSource, RandomGenerator& rng, int64_t& L, int64_t& width) {
  if (k < K / 4 && startFromSource) {
    // The size of the first reduced copy (W x H of step 2).
    L = std::max(W, H) / 10;
    L = std::min<int64_t>(std::max<int64_t>(L, 3 * maxSize), 512);
  } else {
    L = rng.Random(static_cast<int32_t>((K - k) * maxSize)) / K + minSize;
  }
  const int64_t r = rng.Random(static_cast<int32_t>(L));
  const double kk = static_cast<double>(k), KK = static_cast<double>(K);
  if (kk < 0.3 * KK) {
    width = r + L / 2 + 1;
  } else if (kk < 0.5 * KK) {
    width = r + L / 16 + 1;
  } else if (kk < 0.7 * KK) {
    width = r + L / 3 + 1;
  } else if (kk < 0.8 * KK) {
    width = r + L / 12 + 1;
  } else {
    width = r + L / 5 + 1;
  }
}

// Whether painting `colour` on the box pixels the rectangle covers on M wins over the best
// gain so far: gain = before - after, before being their error against the canvas and after
// their error against the stroke colour; it wins when gain div count > 96 and gain exceeds
// bestGain (count = covered pixels + 1). The after sum only grows, so a candidate is given
// up as soon as its gain can no longer win; that is the early stop of the column-by-column
// sum, and whatever order the sum takes, the same candidates win with the same gain.
bool StrokeWins(const Bitmap& S, const Bitmap& C, const Bitmap& M, const StrokeBox& b,
                ColourValue colour, int64_t bestGain, int64_t& gain,
                std::vector<const uint8_t*>& covered) {
  const uint8_t bgr[3] = {static_cast<uint8_t>(BlueOf(colour)),
                          static_cast<uint8_t>(GreenOf(colour)),
                          static_cast<uint8_t>(RedOf(colour))};
  // M's pixel as the low three bytes of a 4-byte load: the box ends at least one pixel
  // before M's last column (C is narrower than M), so the load stays inside the row.
  static_assert(std::endian::native == std::endian::little);
  const uint32_t key = bgr[0] | (uint32_t{bgr[1]} << 8) | (uint32_t{bgr[2]} << 16);
  const size_t area = static_cast<size_t>(std::max(0, b.right - b.left + 1)) *
                      static_cast<size_t>(std::max(0, b.bottom - b.top + 1));
  if (covered.size() < area) covered.resize(area);
  const uint8_t** out = covered.data();
  int64_t before = 0;
  for (int y = b.top; y <= b.bottom; ++y) {
    const uint8_t* m = M.row(y) + 3 * b.left;
    const uint8_t* s = S.row(y) + 3 * b.left;
    const uint8_t* c = C.row(y) + 3 * b.left;
    int rowBefore = 0;  // a row sums to at most 20000 * 65025
    for (int x = b.left; x <= b.right; ++x, m += 3, s += 3, c += 3) {
      uint32_t pixel;
      std::memcpy(&pixel, m, 4);
      if ((pixel & 0xFFFFFFu) != key) continue;
      rowBefore += SquaredError(s, c);
      *out++ = s;
    }
    before += rowBefore;
  }
  const size_t n = static_cast<size_t>(out - covered.data());
  const int64_t count = static_cast<int64_t>(n) + 1;
  // after >= 0, so the gain is at most `before`.
  if (before <= bestGain || before / count <= 96) return false;
  int64_t after = 0;
  constexpr size_t kStep = 256;
  for (size_t i = 0; i < n; i += kStep) {
    const size_t end = std::min(n, i + kStep);
    int partial = 0;  // at most 256 * 65025
    for (size_t j = i; j < end; ++j) partial += SquaredError(covered[j], bgr);
    after += partial;
    if (before - after <= bestGain || (before - after) / count <= 96) return false;
  }
  gain = before - after;
  return true;
}

// Copies the rectangle r (right and bottom excluded) of `from` into the same place of
// `to`, clipped to both pictures (both 24-bit).
void CopyBlock(const Bitmap& from, Bitmap& to, PixelRect r) {
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min({r.right, from.width(), to.width()});
  r.bottom = std::min({r.bottom, from.height(), to.height()});
  if (r.left >= r.right || r.top >= r.bottom) return;
  const size_t bytes = static_cast<size_t>(r.right - r.left) * 3;
  for (int y = r.top; y < r.bottom; ++y)
    std::memcpy(to.row(y) + 3 * r.left, from.row(y) + 3 * r.left, bytes);
}

void DrawIntoPane(const Bitmap& F, Bitmap* pane, RunContext& ctx) {
  if (pane == nullptr) return;
  Canvas(*pane).draw(0, 0, F);
  ctx.RefreshDrawing(*pane);
}

}  // namespace

int64_t BrushPictureIterations(int width, int height, int d, int strokeCount) {
  const double root = std::sqrt(static_cast<double>(d) * d * width * height / 275217.0);
  return Floor(root * 100.0 * (8.0 * strokeCount + 1.0)) / 100 + 1;
}

BrushPictureResult DrawBrushPicturePainting(Bitmap& S, Bitmap& C, const StyleParams& params, int d,
                                            bool preview, const BrushPictureSetup& setup,
                                            RunContext& ctx) {
  const BrushPictureSettings p = ViewOf<BrushPictureSettings>(params);
  BrushPictureResult result;
  RandomGenerator& rng = ctx.random();
  rng.setSeed(1969);
  ctx.Progress(0, 100, 1, 1);
  if (S.empty() || !C.sameSize(S) || d < 1) return result;

  const int W = S.width(), H = S.height();
  int minSize = p.minimumBrushSize / d + 1;
  int maxSize = std::max(p.maximumBrushSize / d + 1, minSize + 1);
  const int64_t K = BrushPictureIterations(W, H, d, p.strokeCount);

  const int fullWidth = d + d * W, fullHeight = d + d * H;
  Bitmap M = Bitmap::Filled(fullWidth, fullHeight, kWhite);
  Bitmap& F = result.painting;
  F = Bitmap::Filled(fullWidth, fullHeight, setup.background);
  // F holds the current drawing; the row and column beyond it keep the canvas colour.
  if (!setup.startFromSource && setup.drawing != nullptr) Canvas(F).draw(0, 0, *setup.drawing);
  if (setup.startFromSource) C.fill(setup.background);
  const Bitmap& area = setup.area != nullptr ? *setup.area : S;
  const size_t brushCount = setup.brushes.size();
  std::vector<const uint8_t*> covered;  // the S pixels a candidate covers

  int64_t stretchesDone = 0;
  int64_t k = 0;
  for (; k <= K; ++k) {
    if (d > 1) {
      const int w = std::max<int>(1, static_cast<int>((100 - k * 100 / K) / 20));
      if (w != d) {
        const int nw = std::max(1, area.width() / w), nh = std::max(1, area.height() / w);
        BilinearStretch(C, M);
        C.setSize(nw, nh);
        Canvas(C).stretchDraw({0, 0, nw, nh}, M);
        S.setSize(nw, nh);
        BilinearStretch(area, S);
        minSize = p.minimumBrushSize / w + 1;
        maxSize = std::max(p.maximumBrushSize / w + 1, minSize + 1);
        d = w;
      }
    }
    const int64_t strokes = k * 15 / K + 2;
    const int64_t candidates =
        k <= K / 4 ? p.precision + 1 : 7 * static_cast<int64_t>(p.precision) + 1;
    const int64_t samples = 8 * k / K + 1;
    for (int64_t stroke = 0; stroke < strokes; ++stroke) {
      const int cw = C.width(), ch = C.height();
      int64_t bestGain = 0;
      bool found = false;
      Candidate best;
      for (int64_t candidate = 0; candidate <= candidates; ++candidate) {
        if (preview && !ctx.isPreview() && ctx.mayShowDrawing()) ctx.StopRequested = true;
        if (ctx.StopRequested) {
          ctx.Progress(101, 100, 1, 1);
          ctx.Processing = false;
          return result;
        }
        Candidate c;
        c.x = Inside(rng.Random(cw - 2) + 2, cw);
        c.y = Inside(rng.Random(ch - 2) + 2, ch);
        int bestError = -1;
        for (int64_t sample = 0; sample < samples; ++sample) {
          const int sx = Inside(rng.Random(cw - 2) + 2, cw);
          const int sy = Inside(rng.Random(ch - 2) + 2, ch);
          const int e = SquaredError(S.pixel(sx, sy), C.pixel(sx, sy));
          if (e > bestError) {
            bestError = e;
            c.x = sx;
            c.y = sy;
          }
          if (e > 4800) break;
        }
        DrawStrokeSize(k, K, W, H, minSize, maxSize, setup.startFromSource, rng, c.length, c.width);
        c.colour = S.colourAt(c.x, c.y);
        c.angle = rng.Random(360);
        // M is read only where it lies over C (the rest is stretched over before it is
        // read again), so the trial stroke is drawn there only.
        StrokeBox box = FillStrokeRect(c.x, c.y, static_cast<double>(c.length),
                                       static_cast<double>(c.width), c.angle, M, c.colour, cw, ch);
        box.left = std::max(box.left, 0);
        box.top = std::max(box.top, 0);
        box.right = std::min(box.right, cw - 1);
        box.bottom = std::min(box.bottom, ch - 1);
        c.box = box;
        int64_t gain = 0;
        const bool wins = StrokeWins(S, C, M, box, c.colour, bestGain, gain, covered);
        CopyBlock(C, M, {box.left - 1, box.top - 1, box.right + 2, box.bottom + 2});
        if (wins) {
          bestGain = gain;
          best = c;
          found = true;
        }
        ctx.pump();
      }
      if (found) {
        const int brush =
            setup.customBrushes ? rng.Random(static_cast<int32_t>(brushCount)) : rng.Random(4);
        FillStrokeRect(best.x, best.y, static_cast<double>(best.length),
                       static_cast<double>(best.width), best.angle, C, best.colour);
        const PixelRect full{d * best.box.left, d * best.box.top, d * best.box.right + 1,
                             d * best.box.bottom + 1};
        CopyBlock(F, M, full);
        StrokeRecord record;
        record.x = best.x;
        record.y = best.y;
        record.length = static_cast<int32_t>(best.length);
        record.width = static_cast<int32_t>(best.width);
        record.angle = best.angle;
        record.colour = static_cast<int32_t>(best.colour);
        record.left = best.box.left;
        record.right = best.box.right;
        record.top = best.box.top;
        record.bottom = best.box.bottom;
        record.scale = d;
        record.brush = brush;
        result.strokes.push_back(record);
        if (static_cast<size_t>(brush) < brushCount) {
          PaintBrushStroke(static_cast<double>(d) * best.x, static_cast<double>(d) * best.y,
                           static_cast<double>(d * best.length),
                           static_cast<double>(d * best.width), best.angle, F, best.colour,
                           setup.brushes[brush], p.blending, setup.parallelogramOk);
        }
      }
      if (preview) {
        if (k % 10 == 0 && stroke % 10 == 0) ctx.LiveView(F, static_cast<int>(k * 100 / K));
      } else if ((k + 2) % 15 == 0 && stroke == 0) {
        DrawIntoPane(F, setup.pane, ctx);
      }
      ctx.Progress(static_cast<int32_t>(k * 100 / K), 100, 1, 1);
      ctx.pump();
    }
    if (16 * k / K > stretchesDone) {
      stretchesDone = 16 * k / K;
      BilinearStretch(F, C);
    }
  }
  if (!preview) {
    DrawIntoPane(F, setup.pane, ctx);
  } else {
    ctx.LiveView(F, static_cast<int>(std::min<int64_t>(k, K) * 100 / K));
  }
  if (!ctx.mayShowDrawing()) Canvas(C).draw(0, 0, F);
  return result;
}

}  // namespace velloria
