// Style 22: the picture emerges from a black sheet through random quadrilaterals in the
// colours of the source, each kept only where it brings the drawing closer to the source.
#include "styles/emergence.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "imaging/canvas.h"
#include "imaging/colour_ops.h"
#include "imaging/filters.h"
#include "styles/neighbour_contrast.h"

namespace velloria {
namespace {

constexpr uint32_t kEmergenceSeed = 1969;
constexpr int kUntestedSize = 500;  // larger quadrilaterals are drawn without the test

// Narrows columns from..to-1 of two 24-bit rows to the stretch from the first to the last
// pixel in which they differ; false when they are equal throughout.
bool ChangedStretch(const uint8_t* a, const uint8_t* b, int& from, int& to) {
  // Four pixels (12 bytes) at a time, then one by one.
  auto sameFour = [a, b](int x) {
    uint64_t a8, b8;
    uint32_t a4, b4;
    std::memcpy(&a8, a + x * 3, 8);
    std::memcpy(&b8, b + x * 3, 8);
    std::memcpy(&a4, a + x * 3 + 8, 4);
    std::memcpy(&b4, b + x * 3 + 8, 4);
    return ((a8 ^ b8) | (a4 ^ b4)) == 0;
  };
  auto same = [a, b](int x) { return std::memcmp(a + x * 3, b + x * 3, 3) == 0; };
  int first = from;
  while (first + 4 <= to && sameFour(first)) first += 4;
  while (first < to && same(first)) ++first;
  if (first >= to) return false;
  int end = to;  // one past the last changed pixel
  while (end - 4 > first && sameFour(end - 4)) end -= 4;
  while (end - 1 > first && same(end - 1)) --end;
  from = first;
  to = end;
  return true;
}

// The filled quadrilateral with its width-1 outline. When all four corners lie on one row
// there is nothing to fill, and the closed outline is drawn as the path back to the first
// corner (the same pixels), which keeps the filler away from a shape without rows.
void DrawQuadrilateral(Canvas& canvas, const PixelPoint (&v)[4]) {
  if (v[0].y == v[1].y && v[0].y == v[2].y && v[0].y == v[3].y) {
    const PixelPoint path[5] = {v[0], v[1], v[2], v[3], v[0]};
    canvas.polyline(path);
  } else {
    canvas.polygon(v);
  }
}

// Columns x0..x1-1 and rows y0..y1-1 of the drawing between the drawing and the scratch
// block placed at (left, top), clipped to both: into the block when toBlock, else back.
void CopyBox(Bitmap& drawing, Bitmap& block, int left, int top, int x0, int y0, int x1, int y1,
             bool toBlock) {
  x0 = std::max({x0, left, 0});
  y0 = std::max({y0, top, 0});
  x1 = std::min({x1, left + block.width(), drawing.width()});
  y1 = std::min({y1, top + block.height(), drawing.height()});
  if (x1 <= x0) return;
  const size_t bytes = static_cast<size_t>(x1 - x0) * 3;
  for (int y = y0; y < y1; ++y) {
    uint8_t* d = drawing.pixel(x0, y);
    uint8_t* b = block.pixel(x0 - left, y - top);
    if (toBlock) {
      std::memcpy(b, d, bytes);
    } else {
      std::memcpy(d, b, bytes);
    }
  }
}

}  // namespace

bool RandomPolygons(Bitmap& s, Bitmap& o, const StyleParams& params, bool tripled,
                    RunContext& ctx) {
  const EmergenceSettings p = ViewOf<EmergenceSettings>(params);
  const int maximumRadius = std::max(p.maximumRadius, p.minimumRadius);
  const int w = s.width(), h = s.height();
  o = Bitmap(w, h);
  o.fill(kBlack);
  if (s.empty()) return false;
  ctx.random().setSeed(kEmergenceSeed);
  const std::vector<uint8_t> edges = NeighbourContrastMap(s);
  Bitmap c;  // the scratch block; recreated empty every 300 steps, sized on first use
  EnhanceDetails(s, p.contrast * 2, ctx);
  AdjustBrightness(s, p.contrast / 8);  // leaves s 24-bit

  const int sizeFactor = ctx.isPreview() ? 0 : (w / 102 + h / 77) / 20 + 2;
  int density = 0;
  const int total = p.iterations * 128 + 4000;
  ctx.Progress(0, total, 1, 1);
  const int multiplier = tripled ? 3 : 1;
  int failures = 0;
  bool gaveUp = false;
  RandomGenerator& rng = ctx.random();
  Canvas oCanvas(o), cCanvas(c);
  ShapeStartExhaustion exhaustion(s, o, edges);

  auto stop = [&] { ctx.Progress(110, 100, 1, 1); };
  for (int t = total; t >= 0; --t) {
    if (t < 7000) density = (7000 - t) / (1315 - 5 * p.iterations);
    if (t % 300 == 0) {
      c = Bitmap();
      ctx.pump();
    }
    if (t % 100 == 0) {
      if (t % 500 == 0) ctx.Progress(total - t, total, 1, 1);
      ctx.pump();
      if (ctx.StopRequested) return stop(), gaveUp;
    }
    const int count = multiplier * density * sizeFactor;
    for (int j = 0; j <= count; ++j) {
      const int a = t > p.iterations * 128 + 2000
                        ? 1000
                        : std::min(t / 128 + 2 * p.minimumRadius + 20, 2 * maximumRadius + 20);
      const int half = a / 2;
      const int threshold = p.abstraction - t / 256;
      int x = 0, y = 0;
      const bool found = FindShapeStart(rng, s, o, edges, threshold, x, y);
      if (!ctx.StopRequested && exhaustion.Exhausted(found, threshold)) {
        // The searches left (the rest of this step and every later step) would all fail
        // and change nothing: the generator is left where they would have left it, and
        // the steps still report their progress. A stop already asked for (after too many
        // rejected shapes) is left to the next stop test, as before.
        int64_t searches = count - j;
        for (int u = t - 1, later = density; u >= 0; --u) {
          if (u < 7000) later = (7000 - u) / (1315 - 5 * p.iterations);
          searches += multiplier * later * sizeFactor + 1;
          if (u % 500 == 0) ctx.Progress(total - u, total, 1, 1);
        }
        SkipDraws(rng, static_cast<uint64_t>(searches * kFailedShapeStartDraws));
        return gaveUp;
      }
      if (found) {
        const int x1 = std::clamp(rng.Random(a) + x - half, 0, w - 1);
        const int x2 = std::clamp(rng.Random(a) + x - half, 0, w - 1);
        const int x3 = std::clamp(rng.Random(a) + x - half, 0, w - 1);
        const int y1 = std::clamp(rng.Random(a - 7) + y - half, 0, h - 1);
        const int y2 = std::clamp(rng.Random(a) + y - half, 0, h - 1);
        const int y3 = std::clamp(rng.Random(a) + y - half, 0, h - 1);
        const PixelPoint v[4] = {{x, y}, {x1, y1}, {x2, y2}, {x3, y3}};
        uint8_t bgr[3];
        for (int ch = 0; ch < 3; ++ch) {
          int sum = 0;
          for (const PixelPoint& pt : v) sum += s.pixel(pt.x, pt.y)[ch];
          bgr[ch] = static_cast<uint8_t>(sum >> 2);
        }
        const ColourValue colour = RgbColour(bgr[2], bgr[1], bgr[0]);
        if (a > kUntestedSize) {
          oCanvas.pen = {colour, 1, PenStyle::Solid};
          oCanvas.brush = {colour, BrushStyle::Solid};
          DrawQuadrilateral(oCanvas, v);
        } else {
          const int left = std::max(x - half, 0), top = std::max(y - half, 0);
          const int right = std::min(x + half, w), bottom = std::min(y + half, h);
          if (c.width() != a) c = Bitmap(a, a);
          // The quadrilateral lies within the box of its vertices. Outside that box the
          // scratch block is the drawing itself, so its pixels add the same amount to the
          // old and the new error and change neither the test nor the drawing: only the
          // box is copied, tested and copied back.
          const int bx0 = std::max(std::min({x, x1, x2, x3}), left);
          const int by0 = std::max(std::min({y, y1, y2, y3}), top);
          const int bx1 = std::min(std::max({x, x1, x2, x3}) + 1, left + a);
          const int by1 = std::min(std::max({y, y1, y2, y3}) + 1, top + a);
          CopyBox(o, c, left, top, bx0, by0, bx1, by1, /*toBlock=*/true);
          const PixelPoint moved[4] = {{x - left, y - top},
                                       {x1 - left, y1 - top},
                                       {x2 - left, y2 - top},
                                       {x3 - left, y3 - top}};
          cCanvas.pen = {colour, 1, PenStyle::Solid};
          cCanvas.brush = {colour, BrushStyle::Solid};
          DrawQuadrilateral(cCanvas, moved);
          int64_t oldError = 0, newError = 0;
          const int tx0 = std::max(bx0, left), tx1 = std::min(bx1, right);
          for (int yy = std::max(by0, top); yy < std::min(by1, bottom); ++yy) {
            const uint8_t* sr = s.row(yy);
            const uint8_t* orow = o.row(yy);
            const uint8_t* cr = c.row(yy - top) - left * 3;
            // Where the block still equals the drawing both errors grow alike: only the
            // stretch between the first and the last changed pixel of the row is summed.
            int from = tx0, to = tx1;
            if (!ChangedStretch(cr, orow, from, to)) continue;
            for (int xx = from; xx < to; ++xx) {
              const uint8_t* cp = cr + xx * 3;
              if (cp[0] != bgr[0] || cp[1] != bgr[1] || cp[2] != bgr[2]) continue;
              oldError += ColourDistance3(sr + xx * 3, orow + xx * 3);
              newError += ColourDistance3(sr + xx * 3, cp);
            }
          }
          if (newError < oldError) {
            CopyBox(o, c, left, top, bx0, by0, bx1, by1, /*toBlock=*/false);
            failures = 0;
          } else if (++failures == kEmergenceFailureLimit) {
            ctx.StopRequested = true;
            gaveUp = true;
          }
        }
      }
      if (j % 50 == 0) {
        if (t % 250 == 0) {
          ctx.Progress(total - t, total, 1, 1);
          if (!ctx.isPreview() && ctx.mayShowDrawing()) {
            ctx.RefreshDrawing(o);
          } else if (t % 1000 == 0 && ctx.mayShowDrawing() && ctx.isPreview()) {
            ctx.LiveView(o, -1);
          }
        }
        ctx.pump();
        if (ctx.StopRequested) return stop(), gaveUp;
      }
    }
  }
  return gaveUp;
}

}  // namespace velloria
