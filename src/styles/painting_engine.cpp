// The brush-stamp stroke engine: placement pass (edge-weighted random tries, best of ten
// oriented marks, immediate stamp) and block pass (per block, the best marks repainted
// last, the three best highlighted on edges).
#include "styles/painting_engine.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "assets/repository.h"
#include "imaging/geometry.h"
#include "styles/stamp_fit.h"

namespace velloria {
namespace {

constexpr int32_t kNoError = 99'999'999;
constexpr int kPaintBelow = 245;      // a brush pixel carries paint when its red is below this
constexpr int kHighlightBelow = 240;  // ... and takes the highlighted blend below this
constexpr uint32_t kStampSeed = 1969;
constexpr int kSheetTile = 250;

struct StrokeCell {
  int32_t error = kNoError;
  uint8_t brush = 0;
  uint8_t red = 0, green = 0, blue = 0;
};

// One paint-carrying brush pixel: its place in the square and its darkness.
struct PaintPixel {
  int16_t u, v;
  int16_t darkness;  // 255 - red, above 10
};

// An oriented brush as the loops read it: the red bytes of the square, row-major, and the
// list of its paint-carrying pixels in row order.
struct BrushMark {
  std::vector<uint8_t> red;
  std::vector<PaintPixel> paint;
};

BrushMark MarkOf(const Bitmap& brush) {
  BrushMark mark;
  const int side = brush.width();
  mark.red.resize(static_cast<size_t>(side) * side);
  for (int v = 0; v < side; ++v)
    for (int u = 0; u < side; ++u) {
      const uint8_t r = brush.pixel(u, v)[2];
      mark.red[static_cast<size_t>(v) * side + u] = r;
      if (r < kPaintBelow)
        mark.paint.push_back(
            {static_cast<int16_t>(u), static_cast<int16_t>(v), static_cast<int16_t>(255 - r)});
    }
  return mark;
}

// The fit of a mark centred on (x, y) whose square reaches past the guide: the mean leaves
// out the guide's last column and row; the error reads every guide pixel the square covers.
StampFit FitAtBorder(const Bitmap& guide, const BrushMark& mark, int x, int y, int half) {
  const int w = guide.width(), h = guide.height();
  int64_t sumB = 0, sumG = 0, sumR = 0, count = 0;
  for (const PaintPixel& p : mark.paint) {
    const int gx = x + p.u - half, gy = y + p.v - half;
    if (gx < 0 || gy < 0 || gx > w - 2 || gy > h - 2) continue;
    const uint8_t* g = guide.pixel(gx, gy);
    sumB += g[0];
    sumG += g[1];
    sumR += g[2];
    ++count;
  }
  StampFit fit{0, 0, 0, 0};
  if (count > 0) {
    fit.blue = static_cast<uint8_t>(sumB / count);
    fit.green = static_cast<uint8_t>(sumG / count);
    fit.red = static_cast<uint8_t>(sumR / count);
  }
  const int mB = fit.blue, mG = fit.green, mR = fit.red;
  int32_t error = 0;
  for (const PaintPixel& p : mark.paint) {
    const int gx = x + p.u - half, gy = y + p.v - half;
    if (gx < 0 || gy < 0 || gx >= w || gy >= h) continue;
    const uint8_t* g = guide.pixel(gx, gy);
    const int diff = std::abs(mB - g[0]) + std::abs(mG - g[1]) + std::abs(mR - g[2]);
    error += (diff * p.darkness) >> 5;
  }
  fit.error = error;
  return fit;
}

// The placement stamp: the mark shifted by (dx, dy) inside its square, over the canvas
// rows y - H + |dy| .. y + H - |dy| - 1 and the matching columns.
void StampShifted(Bitmap& canvas, const BrushMark& mark, int side, const StrokeCell& cell, int x,
                  int y, int dx, int dy) {
  const int half = side / 2;
  const int w = canvas.width(), h = canvas.height();
  const int x0 = std::max(0, x - half + std::abs(dx));
  const int x1 = std::min(w - 1, x + half - std::abs(dx) - 1);
  const int y0 = std::max(0, y - half + std::abs(dy));
  const int y1 = std::min(h - 1, y + half - std::abs(dy) - 1);
  for (int row = y0; row <= y1; ++row) {
    const uint8_t* brushRow = mark.red.data() + static_cast<size_t>(row - y + half - dy) * side;
    uint8_t* out = canvas.row(row);
    for (int col = x0; col <= x1; ++col) {
      const int b = brushRow[col - x + half - dx];
      if (b >= kPaintBelow) continue;
      uint8_t* px = out + col * 3;
      px[0] = static_cast<uint8_t>((b * px[0] + cell.blue * (255 - b)) >> 8);
      px[1] = static_cast<uint8_t>((b * px[1] + cell.green * (255 - b)) >> 8);
      px[2] = static_cast<uint8_t>((b * px[2] + cell.red * (255 - b)) >> 8);
    }
  }
}

// The block-pass stamp at (x, y), wholly inside the canvas. rank 0..2 with `highlight`
// takes the highlighted blend (n = rank), anything else the plain one.
void StampBlockMark(Bitmap& canvas, const BrushMark& mark, int side, const StrokeCell& cell, int x,
                    int y, bool highlight, int rank) {
  const int half = side / 2;
  const int colour[3] = {cell.blue, cell.green, cell.red};
  int adj[3];
  for (int c = 0; c < 3; ++c) adj[c] = std::clamp(colour[c] + rank - 1, 0, 255);
  for (int v = 0; v < side; ++v) {
    const uint8_t* brushRow = mark.red.data() + static_cast<size_t>(v) * side;
    uint8_t* out = canvas.pixel(x - half, y - half + v);
    for (int u = 0; u < side; ++u) {
      const int b = brushRow[u];
      uint8_t* px = out + u * 3;
      if (!highlight) {
        if (b >= kPaintBelow) continue;
        for (int c = 0; c < 3; ++c)
          px[c] = static_cast<uint8_t>((b * px[c] + colour[c] * (255 - b)) >> 8);
      } else {
        if (b >= kHighlightBelow) continue;
        for (int c = 0; c < 3; ++c) {
          const int ch = px[c];
          px[c] = static_cast<uint8_t>(
              ((ch * 50 + adj[c] * 50) / 100 + ((b * ch + colour[c] * (255 - b)) >> 8)) >> 1);
        }
      }
    }
  }
}

// Position of a cell inside its block, in the order the selection scans (columns left to
// right, rows top to bottom within each column), with its error.
struct Candidate {
  int32_t error;
  int32_t order;
  int x, y;
};

}  // namespace

Bitmap StampBrushPicture(const StampBrush& brush, int pass) {
  if (brush.custom != nullptr && !brush.custom->empty()) {
    Bitmap picture = *brush.custom;
    picture.setFormat(PixelFormat::Bgr24);
    return picture;
  }
  const Bitmap& sheet =
      brush.sheet != nullptr ? *brush.sheet : RepositoryBitmap(RepositoryPicture::BrushSheet);
  Bitmap picture = Bitmap::Filled(kSheetTile, kSheetTile, kWhite);
  CopyBrushTile(sheet, picture, kSheetTile, kSheetTile, 1, pass == 1 ? 2 : 7);
  return picture;
}

std::array<Bitmap, kStampBrushCount> OrientedBrushes(const Bitmap& picture, int side) {
  Bitmap stretched = Bitmap::Filled(side, side, kWhite);
  BilinearStretch(picture, stretched);
  // The turns are exact and quiet: no progress, no message loop, no stop test, so every
  // brush is complete even when a stop is requested meanwhile.
  RunContext quiet;
  quiet.ForPreview = true;
  std::array<Bitmap, kStampBrushCount> brushes;
  for (int j = 0; j < kStampBrushCount; ++j) {
    if (j == 0 || j == 5) {
      brushes[j] = stretched;
      Rotate90(brushes[j], j == 0 ? -90 : 90);
    } else {
      RotateBitmap24(stretched, brushes[j], 18.0 * j, quiet);
    }
  }
  return brushes;
}

int64_t BrushInk(const Bitmap& brush) {
  int64_t ink = 0;
  for (int y = 0; y < brush.height(); ++y)
    for (int x = 0; x < brush.width(); ++x) {
      const int r = brush.pixel(x, y)[2];
      if (r < kPaintBelow) ink += 255 - r;
    }
  return ink;
}

std::vector<uint8_t> StrokeEdgeValues(const Bitmap& guide) {
  const int w = guide.width(), h = guide.height();
  std::vector<uint8_t> edges(static_cast<size_t>(std::max(w, 0)) * std::max(h, 0), 0);
  for (int y = 1; y < h - 1; ++y) {
    const uint8_t* up = guide.row(y - 1);
    const uint8_t* mid = guide.row(y);
    const uint8_t* down = guide.row(y + 1);
    uint8_t* out = edges.data() + static_cast<size_t>(y) * w;
    for (int x = 1; x < w - 1; ++x) {
      int sum = 0;
      for (int c = 0; c < 3; ++c) {
        const int l = (x - 1) * 3 + c, m = x * 3 + c, r = (x + 1) * 3 + c;
        const int around = up[l] + up[m] + up[r] + mid[l] + mid[r] + down[l] + down[m] + down[r];
        sum += std::abs(mid[m] - (around >> 3));
      }
      out[x] = static_cast<uint8_t>(sum / 3);
    }
  }
  return edges;
}

void StampBrushStrokes(const Bitmap& guide, Bitmap& canvas, int brushSize, int strokesPerBlock,
                       int chanceRange, int pass, const StampSettings& settings, RunContext& ctx) {
  if (ctx.StopRequested) return;
  if (!guide.sameSize(canvas) || canvas.empty()) return;
  // The fixed capacities: marks of at most 256 rows, at most 2500 strokes per block.
  const int side = std::clamp(brushSize + (brushSize & 1), 2, kStampMaxBrushSide);
  const int half = side / 2;
  const int strokes = std::clamp(strokesPerBlock, 0, kStampMaxStrokesPerBlock);
  const bool styleTwenty = settings.style == 20;
  RandomGenerator& random = ctx.random();
  random.setSeed(kStampSeed);

  const int w = canvas.width(), h = canvas.height();
  std::vector<StrokeCell> cells(static_cast<size_t>(w) * h);
  const std::vector<uint8_t> edges = StrokeEdgeValues(guide);

  const std::array<Bitmap, kStampBrushCount> brushes =
      OrientedBrushes(StampBrushPicture(settings.brush, pass), side);
  std::array<BrushMark, kStampBrushCount> marks;
  std::vector<MarkLanes> lanes;
  for (int j = 0; j < kStampBrushCount; ++j) {
    marks[j] = MarkOf(brushes[j]);
    lanes.emplace_back(brushes[j]);
  }
  const GuidePlanes planes(guide);
  const int64_t ink = BrushInk(brushes[0]);
  const int64_t threshold = ink * (125 - settings.parameter3) / 5;
  const uint32_t limitRange = static_cast<uint32_t>(threshold) / 8;
  const int cooldownAfterFit = 33 - (settings.parameter2 >> 3);

  // Placement pass.
  int cooldown = 0;
  for (int y = 0; y < h; ++y) {
    const uint8_t* edgeRow = edges.data() + static_cast<size_t>(y) * w;
    StrokeCell* cellRow = cells.data() + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      const int64_t limit = threshold + random.Random(static_cast<int32_t>(limitRange));
      const int e = edgeRow[x];
      if (e >= 5) cooldown = 0;
      if (cooldown > 0) --cooldown;
      const int r = random.Random(chanceRange);
      if (r < 97 - e || cooldown != 0) continue;
      if (ctx.StopRequested) return;
      StrokeCell& cell = cellRow[x];
      const bool inside = x - half >= 0 && y - half >= 0 && x + half <= w - 1 && y + half <= h - 1;
      for (int j = 0; j < kStampBrushCount; ++j) {
        const StampFit fit =
            inside ? FitInside(planes, lanes[j], x, y) : FitAtBorder(guide, marks[j], x, y, half);
        if (fit.error < cell.error) {
          cell.brush = static_cast<uint8_t>(j);
          cell.error = fit.error;
          cell.red = fit.red;
          cell.green = fit.green;
          cell.blue = fit.blue;
        }
      }
      if (cell.error <= limit) {
        if (cell.error <= static_cast<int64_t>(static_cast<uint64_t>(limit) >> 3))
          cooldown = cooldownAfterFit;
        const int c = 14 - std::min(e, 12);
        const int dx = random.Random(c) - c / 2;
        const int dy = random.Random(c) - c / 2;
        StampShifted(canvas, marks[cell.brush], side, cell, x, y, dx, dy);
      }
    }
    if (y % 15 == 0) {
      ctx.pump();
      // The drawing pane shows the canvas only when the canvas is the drawing (style 20)
      // and a drawing run is going on.
      if (y % 45 == 0 && styleTwenty && !ctx.isPreview() && ctx.mayShowDrawing())
        ctx.RefreshDrawing(canvas);
    }
    if (styleTwenty && y % 10 == 0) {
      if (!ctx.isPreview())
        ctx.Progress(y, h, 2 * pass - 1, 4);
      else
        ctx.LiveView(canvas, -1);
    }
  }

  // Block pass.
  const int64_t threshold2 = threshold * 100 / 250;
  std::vector<Candidate> candidates;
  candidates.reserve(static_cast<size_t>(side) * side);
  for (int by = h / side - 1; by >= 1; --by) {
    for (int bx = w / side - 1; bx >= 1; --bx) {
      // Selection: the cells are taken in increasing (error, scan order) while their
      // error stays within T2, at most strokes + 1 of them; the first one above T2 ends
      // the selection unpainted. Entry k = strokes - rank.
      candidates.clear();
      const int left = bx * side - half, top = by * side - half;
      for (int u = 0; u < side; ++u)
        for (int v = 0; v < side; ++v) {
          const StrokeCell& cell = cells[static_cast<size_t>(top + v) * w + left + u];
          if (cell.error <= threshold2)
            candidates.push_back({cell.error, u * side + v, left + u, top + v});
        }
      const size_t kept = std::min(candidates.size(), static_cast<size_t>(strokes) + 1);
      auto before = [](const Candidate& a, const Candidate& b) {
        return a.error != b.error ? a.error < b.error : a.order < b.order;
      };
      std::partial_sort(candidates.begin(), candidates.begin() + static_cast<ptrdiff_t>(kept),
                        candidates.end(), before);
      // Painting: worst accepted mark first, best last. Visited blocks never reach column
      // 0 or row 0, so no entry is skipped for lying there.
      for (size_t rank = kept; rank-- > 0;) {
        const Candidate& entry = candidates[rank];
        StrokeCell& cell = cells[static_cast<size_t>(entry.y) * w + entry.x];
        cell.error = kNoError;
        const bool highlight = rank < 3 && edges[static_cast<size_t>(entry.y) * w + entry.x] >= 10;
        StampBlockMark(canvas, marks[cell.brush], side, cell, entry.x, entry.y, highlight,
                       static_cast<int>(rank));
      }
      if (styleTwenty && ctx.isPreview()) ctx.LiveView(canvas, -1);
      if (bx == 1) ctx.pump();
      if (ctx.StopRequested) {
        ctx.Progress(101, 100, 1, 1);
        return;
      }
      if (!ctx.isPreview()) {
        if (styleTwenty)
          ctx.Progress(h - by * side, h, 2 * pass, 4);
        else if (settings.style == 4)
          ctx.Progress(h - by * side, h, 3, 4);
      }
    }
  }
  ctx.pump();
}

}  // namespace velloria
