#include "styles/pencil_strokes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

#include "imaging/canvas.h"
#include "imaging/colour_ops.h"
#include "imaging/filters.h"
#include "imaging/numeric.h"

namespace velloria {
namespace {

// Pixels are stored blue, green, red.
constexpr int kB = 0, kG = 1, kR = 2;

int Sum3(const uint8_t* p) { return p[0] + p[1] + p[2]; }

}  // namespace

std::vector<LinePoint> BresenhamLine(int x1, int y1, int x2, int y2) {
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
  const bool xMajor = dx >= dy;
  const int major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  std::vector<LinePoint> points;
  points.reserve(static_cast<size_t>(major) + 1);
  int x = x1, y = y1;
  int d = 2 * minor - major;
  for (int i = 0; i <= major; ++i) {
    points.push_back({x, y});
    if (d > 0) {
      if (xMajor)
        y += sy;
      else
        x += sx;
      d -= 2 * major;
    }
    d += 2 * minor;
    if (xMajor)
      x += sx;
    else
      y += sy;
  }
  return points;
}

int64_t StrokeGain(const Bitmap& current, const Bitmap& candidate, const Bitmap& target,
                   const std::vector<LinePoint>& points) {
  int64_t sc = 0, sk = 0;
  for (const LinePoint& p : points) {
    const int t = target.pixel(p.x, p.y)[kR];
    sc += std::abs(current.pixel(p.x, p.y)[kR] - t);
    sk += std::abs(candidate.pixel(p.x, p.y)[kR] - t);
    if (sc < sk) break;
  }
  return sk - sc;
}

// ---------------------------------------------------------------- style 24

namespace {

// The stroke direction at an interior pixel: per channel the (3, 10, 3) vertical (top row
// minus bottom row) and horizontal (left column minus right column) gradients; A and N are
// the largest of the three vertical and horizontal values, signed.
struct WalkDirection {
  int a = 0, n = 0;
};

WalkDirection DirectionAt(const Bitmap& s, int x, int y) {
  WalkDirection d{INT32_MIN, INT32_MIN};
  const uint8_t *upLeft = s.pixel(x - 1, y - 1), *up = s.pixel(x, y - 1),
                *upRight = s.pixel(x + 1, y - 1);
  const uint8_t *left = s.pixel(x - 1, y), *right = s.pixel(x + 1, y);
  const uint8_t *downLeft = s.pixel(x - 1, y + 1), *down = s.pixel(x, y + 1),
                *downRight = s.pixel(x + 1, y + 1);
  for (int ch = 0; ch < 3; ++ch) {
    const int v = 3 * upLeft[ch] + 10 * up[ch] + 3 * upRight[ch] -
                  (3 * downLeft[ch] + 10 * down[ch] + 3 * downRight[ch]);
    const int h = 3 * upLeft[ch] + 10 * left[ch] + 3 * downLeft[ch] -
                  (3 * upRight[ch] + 10 * right[ch] + 3 * downRight[ch]);
    d.a = std::max(d.a, v);
    d.n = std::max(d.n, h);
  }
  return d;
}

// The sixteen trial directions f + z of a stroke (z from -1.2 in steps of 0.17142857),
// their unit steps, and the unit step along f itself.
struct TrialSteps {
  std::array<double, 16> cz, sz;
  double cf = 0, sf = 0;

  explicit TrialSteps(float f) {
    double z = -1.2;
    for (int k = 0; k < 16; ++k, z += 0.17142857) {
      cz[k] = std::cos(f + z);
      sz[k] = std::sin(f + z);
    }
    cf = std::cos(static_cast<double>(f));
    sf = std::sin(static_cast<double>(f));
  }
};

// The four directions strokes in flat areas take, whose trial steps are worked out once.
constexpr float kFlatDirections[4] = {3.812385f, 0.670795f, 2.74159f, -0.4f};

// Can any start pixel (the interior, where starts are moved to) ever be accepted? A start
// is taken when Random(255), at most 254, is above the grey (r + g + b) div 3.
bool HasStartablePixel(const Bitmap& s) {
  for (int y = 1; y < s.height() - 1; ++y)
    for (int x = 1; x < s.width() - 1; ++x)
      if (Sum3(s.pixel(x, y)) / 3 < 254) return true;
  return false;
}

void ColourWalkingStrokes(const Bitmap& source, Bitmap& drawing, int colourIntensity) {
  Bitmap copy = source;
  for (int y = 0; y < copy.height(); ++y) {
    uint8_t* c = copy.row(y);
    const uint8_t* d = drawing.row(y);
    for (int x = 0; x < copy.width(); ++x) {
      const double g = d[x * 3 + kR];
      for (int ch = 0; ch < 3; ++ch)
        c[x * 3 + ch] = static_cast<uint8_t>(Round(c[x * 3 + ch] * (1.0 - g / 255.0) + g));
    }
  }
  BlendMultiply(drawing, copy, colourIntensity, colourIntensity / 4, 50);
  drawing = std::move(copy);
  EnhanceColours(drawing, drawing, 55);
}

}  // namespace

// The walk rounds two trial positions sixteen times a step: where the processor has a
// rounding instruction, a second copy of the function rounds with it instead of calling
// the maths library (the same results: both round to nearest, ties to even). The resolver
// that picks the copy runs while the program is loaded, before ThreadSanitizer's runtime
// is ready, and its instrumented code crashes there: that build keeps the default copy.
#if defined(__SANITIZE_THREAD__)
#define VELLORIA_ROUNDING_CLONES
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VELLORIA_ROUNDING_CLONES
#endif
#endif
#ifndef VELLORIA_ROUNDING_CLONES
#define VELLORIA_ROUNDING_CLONES __attribute__((target_clones("default", "sse4.1")))
#endif
VELLORIA_ROUNDING_CLONES void WalkingStrokes(Bitmap& source, Bitmap& drawing, int iterations,
                                             int strokeLength, int blending,
                                             int contrastEnhancement, int colourIntensity,
                                             RunContext& ctx) {
  RandomGenerator& rnd = ctx.random();
  drawing.fill(kWhite);
  EnhanceDetails(source, contrastEnhancement, ctx);
  ctx.Progress(0, 100, 1, 1);
  const int w = drawing.width(), h = drawing.height();
  const int sw = source.width(), sh = source.height();
  const int64_t n = Round((100.0 * iterations + 1000.0) * std::min(35.0, sw / 200.0) *
                          std::min(35.0, sh / 200.0));
  // Strokes need a pixel with neighbours on every side and a start that can be accepted;
  // without them the start search would never end, so no stroke is drawn.
  const bool canDraw = source.sameSize(drawing) && w >= 3 && h >= 3 && HasStartablePixel(source);
  const int divisor = (255 - strokeLength) / 8 + 8;
  const double decay = strokeLength / 2000.0 + 0.7;
  const std::array<TrialSteps, 4> flatSteps = {
      TrialSteps(kFlatDirections[0]), TrialSteps(kFlatDirections[1]),
      TrialSteps(kFlatDirections[2]), TrialSteps(kFlatDirections[3])};
  for (int64_t i = 0; canDraw && i <= n; ++i) {
    int x0, y0, x, y;
    for (;;) {
      x0 = rnd.Random(w);
      y0 = rnd.Random(h);
      x = std::clamp(x0, 1, w - 2);
      y = std::clamp(y0, 1, h - 2);
      const int r = rnd.Random(255);
      if (r > Sum3(source.pixel(x, y)) / 3) break;
    }
    const WalkDirection dir = DirectionAt(source, x, y);
    const int o = std::abs(dir.n) + std::abs(dir.a);
    float f;
    int flat = -1;  // which of kFlatDirections, when the stroke takes one
    if (o > blending + 1) {
      f = static_cast<float>(std::atan2(static_cast<double>(dir.a), static_cast<double>(dir.n)) +
                             1.5707);
    } else if (rnd.Random(100) < 27) {
      flat = rnd.Random(100) <= 50 ? 0 : 1;
    } else {
      flat = rnd.Random(100) <= 50 ? 2 : 3;
    }
    if (flat >= 0) f = kFlatDirections[flat];
    rnd.RandomFloat();
    rnd.Random(256);
    double s = (768 - Sum3(source.pixel(x, y))) / 64;
    rnd.Random(256);

    if (i % 7500 == 0) {
      ctx.Progress(static_cast<int32_t>(Round(0.95 * static_cast<double>(i))),
                   static_cast<int32_t>(n), 1, 1);
      if (ctx.mayShowDrawing()) {
        if (ctx.isPreview())
          ctx.LiveView(drawing, n > 0 ? static_cast<int>(i * 100 / n) : 0);
        else
          ctx.RefreshDrawing(drawing);
      }
      ctx.pump();
    }

    // The sixteen trial directions f + z and their steps do not change along a stroke.
    std::optional<TrialSteps> ownSteps;
    const TrialSteps& steps = flat >= 0 ? flatSteps[flat] : ownSteps.emplace(f);
    const std::array<double, 16>&cz = steps.cz, &sz = steps.sz;
    const double cf = steps.cf, sf = steps.sf;
    double px = x0, py = y0;
    for (int step = 0; step < 5000; ++step) {
      if (ctx.StopRequested) {
        ctx.Progress(101, 100, 1, 1);
        return;
      }
      uint8_t* d = drawing.pixel(x, y);
      const uint8_t* src = source.pixel(x, y);
      int xv = (d[0] - src[0] + d[1] - src[1] + d[2] - src[2]) / divisor;
      if (xv <= -5) {
        const uint8_t v = static_cast<uint8_t>(std::min<int64_t>(255, Round(1.1 * src[kR])));
        d[0] = d[1] = d[2] = v;
      } else {
        xv = std::max(xv, 0);
        for (int ch = 0; ch < 3; ++ch) d[ch] = static_cast<uint8_t>((d[ch] * (255 - xv)) / 256);
      }
      rnd.RandomFloat();
      int chosen = -1;  // index into zs, -1: deviation 0
      if (rnd.Random(100) >= 25) {
        int best = 768;
        for (int k = 0; k < 16; ++k) {
          const int64_t cx = Round(px + cz[k]), cy = Round(py + sz[k]);
          if (cx > 0 && cx < w - 1 && cy > 0 && cy < h - 1) {
            const int sum = Sum3(source.pixel(static_cast<int>(cx), static_cast<int>(cy)));
            if (sum - best < blending / 3) {
              best = sum;
              chosen = k;
            }
          }
        }
      }
      if (o < blending + 1) {
        const double e = 0.3 * rnd.RandomFloat() - 0.15;
        px += std::cos(f + e);
        py += std::sin(f + e);
      } else if (chosen >= 0) {
        px += cz[chosen];
        py += sz[chosen];
      } else {
        px += cf;
        py += sf;
      }
      const int64_t nx = Round(px), ny = Round(py);
      s *= decay;
      if (s < 0.01 || nx < 0 || ny < 0 || nx >= w || ny >= h) break;
      x = static_cast<int>(nx);
      y = static_cast<int>(ny);
    }
  }

  if (colourIntensity > 0) ColourWalkingStrokes(source, drawing, colourIntensity);
  if (!ctx.isPreview()) ctx.RefreshDrawing(drawing);
  ctx.pump();
  ctx.Progress(101, 100, 1, 1);
  ctx.Processing = false;
}

// ---------------------------------------------------------------- style 31

namespace {

constexpr float kFlatAngleLow = 2.6415927f;

// The per-pixel stroke field of the target's red channel, indexed y * W + x.
struct StrokeField {
  int w = 0, h = 0;
  std::vector<int32_t> magnitude;
  std::vector<float> angle;
  std::vector<double> halfCos, halfSin;

  size_t at(int x, int y) const { return static_cast<size_t>(y) * w + x; }
};

StrokeField BuildField(const Bitmap& target, RandomGenerator& rnd) {
  StrokeField f;
  f.w = target.width();
  f.h = target.height();
  const size_t count = static_cast<size_t>(f.w) * f.h;
  f.magnitude.assign(count, 0);
  f.angle.assign(count, 0.0f);
  f.halfCos.assign(count, 0.0);
  f.halfSin.assign(count, 0.0);
  const auto red = [&](int x, int y) { return static_cast<int>(target.pixel(x, y)[kR]); };
  // Column by column, as the random draws of flat pixels come in this order.
  for (int x = 1; x < f.w - 1; ++x) {
    for (int y = 1; y < f.h - 1; ++y) {
      const int gv = 47 * red(x - 1, y - 1) + 162 * red(x, y - 1) + 47 * red(x + 1, y - 1) -
                     (47 * red(x - 1, y + 1) + 162 * red(x, y + 1) + 47 * red(x + 1, y + 1));
      const int gh = 47 * red(x - 1, y - 1) + 162 * red(x - 1, y) + 47 * red(x - 1, y + 1) -
                     (47 * red(x + 1, y - 1) + 162 * red(x + 1, y) + 47 * red(x + 1, y + 1));
      const int mag = std::abs(gh) + std::abs(gv);
      float a;
      if (mag > 2500)
        a = static_cast<float>(std::atan2(static_cast<double>(gv), static_cast<double>(gh)) +
                               1.5707);
      else
        a = rnd.Random(100) <= 50 ? 2.7415926f : kFlatAngleLow;
      if (a < 0) a = static_cast<float>(a + 2.0 * std::numbers::pi);
      if (a > std::numbers::pi) a = static_cast<float>(a - std::numbers::pi);
      const size_t i = f.at(x, y);
      f.magnitude[i] = mag;
      f.angle[i] = a;
      f.halfCos[i] = std::cos(static_cast<double>(a)) / 2.0;
      f.halfSin[i] = std::sin(static_cast<double>(a)) / 2.0;
    }
  }
  if (count > 0) {
    for (const size_t i :
         {f.at(0, 0), f.at(f.w - 1, 0), f.at(0, f.h - 1), f.at(f.w - 1, f.h - 1)}) {
      f.magnitude[i] = 0;
      f.angle[i] = kFlatAngleLow;
    }
  }
  return f;
}

// Lays the stroke on `onto`: point i of n mixes `tone` with the pixel's red by the weight
// w = |i - n div 2| * 384 div (n - 1) + lighten, clamped to 0..255 (a one-point stroke has
// weight `lighten`). Darkest in the middle.
void LayStroke(Bitmap& onto, const std::vector<LinePoint>& points, int tone, int lighten) {
  const int n = static_cast<int>(points.size());
  for (int i = 0; i < n; ++i) {
    const int spread = n > 1 ? std::abs(i - n / 2) * 384 / (n - 1) : 0;
    const int w = Clamp255(spread + lighten);
    uint8_t* p = onto.pixel(points[i].x, points[i].y);
    const int red = (255 - w) * tone / 255 + w * p[kR] / 255;
    p[0] = p[1] = p[2] = static_cast<uint8_t>(red);
  }
}

Bitmap GreyTarget(const Bitmap& source) {
  Bitmap target(source.width(), source.height());
  for (int y = 0; y < source.height(); ++y) {
    const uint8_t* s = source.row(y);
    uint8_t* t = target.row(y);
    for (int x = 0; x < source.width(); ++x) {
      const uint8_t* p = s + x * 3;
      const uint8_t g = static_cast<uint8_t>((3 * p[kR] + 6 * p[kG] + p[kB]) / 10);
      t[x * 3] = t[x * 3 + 1] = t[x * 3 + 2] = g;
    }
  }
  return target;
}

void ShadeByMagnitude(Bitmap& drawing, const StrokeField& field) {
  for (int y = 0; y < drawing.height(); ++y) {
    uint8_t* d = drawing.row(y);
    for (int x = 0; x < drawing.width(); ++x) {
      uint8_t* p = d + x * 3;
      if (Sum3(p) >= 540) continue;
      const int dark = field.magnitude[field.at(x, y)] / 1800;
      for (int ch = 0; ch < 3; ++ch) p[ch] = static_cast<uint8_t>(std::max(0, p[ch] - dark));
    }
  }
}

}  // namespace

void GreedyStrokes(const Bitmap& source, Bitmap& drawing, int minimumStrokeSize,
                   int maximumStrokeSize, int iterations, int colourIntensity, int filterPrecision,
                   const GreedyStrokesSetup& setup, RunContext& ctx) {
  RandomGenerator& rnd = ctx.random();
  ctx.Progress(0, 100, 1, 1);
  if (!source.sameSize(drawing)) return;  // the drivers make them equal
  const int bigM = maximumStrokeSize + 5;
  const int smallM = std::min(minimumStrokeSize, bigM);
  if (setup.preview || setup.startFromSource) drawing.fill(setup.paper);

  const Bitmap target = GreyTarget(source);
  Bitmap candidate = drawing;
  const StrokeField field = BuildField(target, rnd);
  const int w = source.width(), h = source.height();

  const double pixels = static_cast<double>(w) * h;
  const double pane = setup.paneArea > 0 ? static_cast<double>(setup.paneArea) : pixels;
  const int64_t passes = Round((300.0 * iterations + 200.0) * pixels / pane) + 1;
  // Strokes need an interior pixel to start from.
  const bool canDraw = w >= 3 && h >= 3;
  Canvas candidateCanvas(candidate);
  std::vector<LinePoint> kept;
  for (int64_t k = 0; canDraw && k <= passes; ++k) {
    const int p = static_cast<int>(k * 100 / passes);
    const int strokes = p <= 5 ? 26 : static_cast<int>(k * 4 / passes + 1);
    int tries = filterPrecision <= 127 ? (110 - p) / ((128 - filterPrecision) / 25 + 1)
                                       : (110 - p) * ((filterPrecision - 127) / 15 + 1);
    if (p < 5) tries /= 4;
    const int staleLimit = tries / 20 + 5;
    for (int stroke = 0; stroke < strokes; ++stroke) {
      int64_t best = 0;
      int keptTone = 0;
      int stale = 0;
      for (int j = 0; j <= tries;) {
        int x, y;
        for (;;) {
          x = rnd.Random(w - 2) + 1;
          y = rnd.Random(h - 2) + 1;
          const int r = rnd.Random(5 * p);
          if (!(std::abs(target.pixel(x, y)[kR] - drawing.pixel(x, y)[kR]) < r && p > 4)) break;
        }
        const int tone = (target.pixel(x, y)[kG] + 2 * drawing.pixel(x, y)[kG]) / 3;
        const size_t at = field.at(x, y);
        const int spread = rnd.Random(bigM / 2 - p + 100) / 3;  // drawn first
        const int edgeExtra = rnd.Random(std::min(40, field.magnitude[at] / 2500));
        const int len = std::min(spread + edgeExtra + smallM + 3, bigM);
        const int dx = static_cast<int>(Round(len * field.halfCos[at]));
        const int dy = static_cast<int>(Round(len * field.halfSin[at]));
        const int x1 = std::clamp(x - dx, 0, w - 1), y1 = std::clamp(y - dy, 0, h - 1);
        const int x2 = std::clamp(x + dx, 0, w - 1), y2 = std::clamp(y + dy, 0, h - 1);
        // The rectangle spanned by the two ends, whichever way the stroke leans; its right
        // column and bottom row are not restored, as in any rectangle copy.
        const PixelRect box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
        candidateCanvas.copyRect(box, drawing, box);
        std::vector<LinePoint> points = BresenhamLine(x1, y1, x2, y2);
        LayStroke(candidate, points, tone, 0);
        if (j % 200 == 0) {
          ctx.pump();
          if (ctx.StopRequested) {
            if (!setup.preview) ctx.Progress(101, 100, 1, 1);
            return;
          }
        }
        const int64_t gain = StrokeGain(drawing, candidate, target, points);
        if (gain < best) {
          best = gain;
          kept = std::move(points);
          keptTone = tone;
          stale = 0;
        }
        ++stale;
        if (stale >= staleLimit) {
          if (best < 0) break;
          stale = 0;
        }
        ++j;
      }
      if (best < 0) LayStroke(drawing, kept, keptTone, 64);
    }
    if ((k + strokes) % 300 == 0 || (p <= 4 && (k + strokes) % 30 == 0)) {
      if (setup.preview) {
        ctx.LiveView(drawing, p);
      } else {
        ctx.RefreshDrawing(drawing);
        ctx.pump();
        ctx.Progress(p, 100, 1, 1);
      }
      ctx.pump();
      if (ctx.StopRequested) return;
    }
  }

  ShadeByMagnitude(drawing, field);
  if (colourIntensity > 0) {
    candidate = drawing;
    ColourizeFromSource(source, candidate);
    BlendMultiply(source, candidate, 255, colourIntensity / 3, 50);
    BlendMultiply(drawing, candidate, colourIntensity, colourIntensity / 4, 50);
    drawing = std::move(candidate);
    EnhanceColours(drawing, drawing, 35);
    EnhanceColours(drawing, drawing, 35);
  }
  ctx.Progress(101, 100, 1, 1);
  ctx.Processing = false;
}

}  // namespace velloria
