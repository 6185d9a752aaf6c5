#include "styles/triangles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "imaging/colour_ops.h"
#include "imaging/filters.h"
#include "imaging/numeric.h"
#include "styles/neighbour_contrast.h"

namespace velloria {
namespace {

// A row count or span width of 0 is replaced by this, so the slopes stay finite.
constexpr float kNotZero = 0.001f;

float NonZero(float v) { return v == 0 ? kNotZero : v; }

// One edge walking down the triangle: its column and colour, and their change per row.
struct ShadedEdge {
  float x, c[3];
  float dx, dc[3];

  // Starts at corner `from` with the slopes towards `to` over `rows` rows.
  void start(const TriangleVertex& from, const TriangleVertex& to, float rows) {
    x = static_cast<float>(from.x);
    c[0] = from.blue;
    c[1] = from.green;
    c[2] = from.red;
    dx = static_cast<float>(to.x - from.x) / rows;
    dc[0] = (to.blue - from.blue) / rows;
    dc[1] = (to.green - from.green) / rows;
    dc[2] = (to.red - from.red) / rows;
  }
  void advance() {
    x += dx;
    c[0] += dc[0];
    c[1] += dc[1];
    c[2] += dc[2];
  }
};

uint8_t ChannelOf(float v) { return static_cast<uint8_t>(std::clamp<int64_t>(Trunc(v), 0, 255)); }

// The rasteriser of FillShadedTriangle on a width x height target; plot(x, y, blue, green,
// red) receives every pixel it paints, once, in row order.
template <typename Plot>
void ShadeTriangle(int width, int height, TriangleVertex p, TriangleVertex q, TriangleVertex r,
                   Plot&& plot) {
  // Sort by row: the lower of P and Q (P on a tie) swaps with R unless above it; then P and Q.
  TriangleVertex& m = p.y < q.y ? q : p;
  if (!(m.y < r.y)) std::swap(m, r);
  if (!(p.y < q.y)) std::swap(p, q);

  const float longRows = NonZero(static_cast<float>(r.y - p.y));
  const float upperRows = NonZero(static_cast<float>(q.y - p.y));
  const bool middleRight =
      static_cast<float>(q.x) >
      static_cast<float>(r.x - p.x) * upperRows / longRows + static_cast<float>(p.x);
  ShadedEdge longEdge, shortEdge;
  longEdge.start(p, r, longRows);
  shortEdge.start(p, q, upperRows);
  const ShadedEdge& left = middleRight ? longEdge : shortEdge;
  const ShadedEdge& right = middleRight ? shortEdge : longEdge;

  auto row = [&](int64_t y) {
    if (y >= 0 && y < height) {
      const float span = NonZero(right.x - left.x + 1);
      float step[3], colour[3];
      for (int ch = 0; ch < 3; ++ch) step[ch] = (right.c[ch] - left.c[ch]) / span;
      int64_t from;
      if (left.x < 0) {
        from = 0;
        for (int ch = 0; ch < 3; ++ch) colour[ch] = left.c[ch] + std::fabs(left.x) * step[ch];
      } else {
        from = Round(left.x);
        for (int ch = 0; ch < 3; ++ch) colour[ch] = left.c[ch];
      }
      const int64_t to =
          right.x - 1 > static_cast<float>(width - 1) ? width - 1 : Round(right.x) - 1;
      for (int64_t x = from; x <= to; ++x) {
        plot(static_cast<int>(x), static_cast<int>(y), ChannelOf(colour[0]), ChannelOf(colour[1]),
             ChannelOf(colour[2]));
        for (int ch = 0; ch < 3; ++ch) colour[ch] += step[ch];
      }
    }
    longEdge.advance();
    shortEdge.advance();
  };
  for (int64_t y = p.y; y < q.y; ++y) row(y);
  shortEdge.start(q, r, NonZero(static_cast<float>(r.y - q.y)));
  for (int64_t y = q.y; y < r.y; ++y) row(y);
}

TriangleVertex VertexAt(const Bitmap& s, int x, int y) {
  const uint8_t* p = s.pixel(x, y);
  return {x, y, static_cast<float>(p[2]), static_cast<float>(p[1]), static_cast<float>(p[0])};
}

constexpr uint32_t kTriangleSeed = 1969;
constexpr int kUntestedSize = 500;  // larger triangles are drawn without the trial
constexpr int kLargeSize = 1000;    // the size of the first triangles

// A pixel of a trial triangle that lies inside the drawing.
struct TrialPixel {
  int x, y;
  uint8_t b, g, r;
};

}  // namespace

void FillShadedTriangle(Bitmap& target, TriangleVertex p, TriangleVertex q, TriangleVertex r) {
  ShadeTriangle(target.width(), target.height(), p, q, r,
                [&target](int x, int y, uint8_t b, uint8_t g, uint8_t red) {
                  uint8_t* d = target.pixel(x, y);
                  d[0] = b;
                  d[1] = g;
                  d[2] = red;
                });
}

bool DrawShadedTriangles(Bitmap& s, Bitmap& c, const StyleParams& params, bool tripled,
                         RunContext& ctx) {
  const EmergenceSettings p = ViewOf<EmergenceSettings>(params);
  const int maximumRadius = std::max(p.maximumRadius, p.minimumRadius);
  const int w = s.width(), h = s.height();
  c = Bitmap(w, h);  // black
  if (s.empty()) return false;
  RandomGenerator& rng = ctx.random();
  rng.setSeed(kTriangleSeed);
  const std::vector<uint8_t> edges = NeighbourContrastMap(s);
  EnhanceDetails(s, 2 * p.contrast, ctx);
  AdjustBrightness(s, p.contrast / 8);

  const int crowd = ctx.isPreview() ? 0 : (w / 102 + h / 77) / 20 + 2;
  const int multiplier = tripled ? 3 : 1;
  const int total = p.iterations * 128 + 5000;
  const int sizeDivisor = 1315 - 5 * p.iterations;  // 40 or more for P2 <= 255
  const int64_t keepBonus = p.abstraction / 8;      // per pixel of size a trial must gain
  int batch = 0;
  int failures = 0;
  bool gaveUp = false;
  // The trial tile X of the description is a copy of the drawing's square with the
  // triangle painted into it: only the painted pixels differ from the drawing, so only
  // they are kept (those inside the drawing) and only they change the comparison.
  std::vector<TrialPixel> trial;
  ShapeStartExhaustion exhaustion(s, c, edges);
  if (w < 2 || h < 2) {
    // All corners of a triangle share the picture's one column or row: it covers no pixel
    // centre, so no step could paint anything and the sheet stays black.
    ctx.Progress(total, total, 1, 1);
    return false;
  }

  for (int k = total; k >= 0; --k) {
    if (k < 7000) batch = (7000 - k) / sizeDivisor;
    if (k % 300 == 0) ctx.pump();
    if (k % 100 == 0) {
      if (k % 250 == 0) ctx.Progress(total - k, total, 1, 1);
      ctx.pump();
      if (ctx.StopRequested) return gaveUp;
    }
    const int count = multiplier * batch * crowd;
    for (int j = 0; j <= count; ++j) {
      const int size = k > p.iterations * 128 + 2000
                           ? kLargeSize
                           : std::min((k >> 7) + 2 * p.minimumRadius + 20, 2 * maximumRadius + 20);
      const int threshold = p.abstraction - (k >> 8);
      int x = 0, y = 0;
      const bool found = FindShapeStart(rng, s, c, edges, threshold, x, y);
      if (!ctx.StopRequested && exhaustion.Exhausted(found, threshold)) {
        // The searches left (the rest of this step and every later step) would all fail
        // and change nothing: the generator is left where they would have left it, and
        // the steps still report their progress. A stop already asked for (after too many
        // rejected shapes) is left to the next stop test, as before.
        int64_t searches = count - j;
        for (int u = k - 1, later = batch; u >= 0; --u) {
          if (u < 7000) later = (7000 - u) / sizeDivisor;
          searches += multiplier * later * crowd + 1;
          if (u % 250 == 0) ctx.Progress(total - u, total, 1, 1);
        }
        SkipDraws(rng, static_cast<uint64_t>(searches * kFailedShapeStartDraws));
        return gaveUp;
      }
      if (found) {
        const int half = size / 2, reach = size - size / 16;
        const int x1 = std::clamp(rng.Random(reach) + size / 16 + x - half, 0, w - 1);
        const int x2 = std::clamp(rng.Random(reach) + size / 16 + x - half, 0, w - 1);
        const int y1 = std::clamp(rng.Random(reach) + size / 16 + y - half, 0, h - 1);
        const int y2 = std::clamp(rng.Random(reach) + size / 16 + y - half, 0, h - 1);
        TriangleVertex a = VertexAt(s, x, y), b = VertexAt(s, x1, y1), d = VertexAt(s, x2, y2);
        if (size > kUntestedSize) {
          FillShadedTriangle(c, a, b, d);
        } else {
          const int left = std::max(0, x - half), top = std::max(0, y - half);
          const int right = std::min(w, x + half), bottom = std::min(h, y + half);
          a.x -= left, b.x -= left, d.x -= left;
          a.y -= top, b.y -= top, d.y -= top;
          trial.clear();
          int64_t change = 0;  // after - (before + bonus), over the painted pixels only
          ShadeTriangle(
              size, size, a, b, d, [&](int tx, int ty, uint8_t pb, uint8_t pg, uint8_t pr) {
                const int cx = tx + left, cy = ty + top;
                if (cx >= w || cy >= h) return;
                trial.push_back({cx, cy, pb, pg, pr});
                if (cx >= right || cy >= bottom) return;
                const uint8_t* sp = s.pixel(cx, cy);
                const uint8_t painted[3] = {pb, pg, pr};
                change += ColourDistance3(sp, painted) - ColourDistance3(sp, c.pixel(cx, cy));
              });
          if (change < -keepBonus * size) {
            for (const TrialPixel& t : trial) {
              uint8_t* o = c.pixel(t.x, t.y);
              o[0] = t.b;
              o[1] = t.g;
              o[2] = t.r;
            }
            failures = 0;
          } else if (++failures == kShadedTriangleFailureLimit) {
            ctx.StopRequested = true;
            gaveUp = true;
          }
        }
      }
      if (j % 50 == 0) {
        if (found && k % 250 == 0) {
          if (!ctx.isPreview() && ctx.mayShowDrawing()) {
            ctx.RefreshDrawing(c);
          } else if (k % 1000 == 0 && ctx.isPreview() && ctx.mayShowDrawing()) {
            ctx.LiveView(c, -1);
          }
        }
        ctx.pump();
        if (ctx.StopRequested) return gaveUp;
      }
    }
  }
  return gaveUp;
}

}  // namespace velloria
