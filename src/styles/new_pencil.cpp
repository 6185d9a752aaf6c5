#include "styles/new_pencil.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "assets/repository.h"
#include "imaging/filters.h"
#include "imaging/resample.h"
#include "imaging/rotate.h"

namespace velloria {
namespace {

// A stroke pixel is lead when all three channels are at most this; lighter is paper.
constexpr int kLeadLevel = 240;
constexpr uint32_t kSketchSeed = 1969;
// Side of the parameters window's preview image, whitened when a preview starts.
constexpr int kPreviewSide = 220;

// Copies `from` onto `onto` with its top-left corner at (left, top), clipped to `onto`.
void DrawAt(const Bitmap& from, Bitmap& onto, int left, int top) {
  const int x0 = std::max(0, left), x1 = std::min(onto.width(), left + from.width());
  const int y0 = std::max(0, top), y1 = std::min(onto.height(), top + from.height());
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) std::copy_n(from.pixel(x - left, y - top), 3, onto.pixel(x, y));
}

// How one kind of stroke mixes its lead into the sketch: per channel
//   C := clamp((keep*C + (o*C + (256 - o)*p) div 256) div (keep + 1) + offset, 0, 255).
struct Blend {
  int grey;  // o
  int offset[3];
};

// The offset of every channel: (((255 - k)*o + k*c) div 255 - base) div divisor.
Blend MakeBlend(int grey, const uint8_t* colour, int k, int base, int divisor) {
  Blend blend{grey, {}};
  for (int ch = 0; ch < 3; ++ch)
    blend.offset[ch] = (((255 - k) * grey + k * colour[ch]) / 255 - base) / divisor;
  return blend;
}

// One lead pixel of a stretched stroke picture: its place in the stroke and its colour.
struct LeadPixel {
  int16_t i, j;
  uint8_t colour[3];
};

// A stroke picture stretched to side x side, reduced to its lead pixels.
struct StrokeShape {
  int side = 0;
  std::vector<LeadPixel> lead;
};

// The stretched strokes of one run, made the first time an (entry, side) pair is asked
// for: BilinearStretch always gives the same picture for the same pair, so the run needs
// to stretch each pair once and to visit only its lead pixels.
class StrokeShapes {
 public:
  explicit StrokeShapes(const PencilStrokeCache& cache) : cache_(cache) {}

  const StrokeShape& get(int entry, int side) {
    std::vector<std::optional<StrokeShape>>& bySide = shapes_[entry];
    if (static_cast<int>(bySide.size()) <= side) bySide.resize(side + 1);
    std::optional<StrokeShape>& slot = bySide[side];
    if (!slot) slot = Make(cache_.Entry(entry), side);
    return *slot;
  }

 private:
  static StrokeShape Make(const Bitmap& entry, int side) {
    Bitmap k(side, side);
    BilinearStretch(entry, k);
    StrokeShape shape;
    shape.side = side;
    for (int j = 0; j < side; ++j) {
      const uint8_t* p = k.row(j);
      for (int i = 0; i < side; ++i, p += 3)
        if (p[0] <= kLeadLevel && p[1] <= kLeadLevel && p[2] <= kLeadLevel)
          shape.lead.push_back(
              {static_cast<int16_t>(i), static_cast<int16_t>(j), {p[0], p[1], p[2]}});
    }
    return shape;
  }

  const PencilStrokeCache& cache_;
  std::array<std::vector<std::optional<StrokeShape>>, kPencilStrokeAngles> shapes_;
};

// Stamps the lead pixels of a stroke centred on (x, y); targets outside columns 0..W - 2
// and rows 0..H - 2 are skipped. Keep is 4 for edge strokes and 5 for hatching.
template <int kKeep>
void Stamp(const StrokeShape& stroke, Bitmap& sketch, int x, int y, const Blend& blend) {
  const int left = x - stroke.side / 2, top = y - stroke.side / 2;
  const int lastColumn = sketch.width() - 2, lastRow = sketch.height() - 2;
  const int o = blend.grey, rest = 256 - blend.grey;
  for (const LeadPixel& lead : stroke.lead) {
    const int tx = left + lead.i, ty = top + lead.j;
    if (tx < 0 || tx > lastColumn || ty < 0 || ty > lastRow) continue;
    uint8_t* c = sketch.pixel(tx, ty);
    for (int ch = 0; ch < 3; ++ch) {
      const int mixed = (kKeep * c[ch] + (o * c[ch] + rest * lead.colour[ch]) / 256) / (kKeep + 1);
      c[ch] = static_cast<uint8_t>(std::clamp(mixed + blend.offset[ch], 0, 255));
    }
  }
}

// The grey values the gradient reads; coordinates are held inside the picture, which
// only matters for pictures narrower or shorter than 3 pixels.
class GreyReader {
 public:
  explicit GreyReader(const Bitmap& source) : source_(source) {}
  const uint8_t* at(int x, int y) const {
    return source_.pixel(std::clamp(x, 0, source_.width() - 1),
                         std::clamp(y, 0, source_.height() - 1));
  }
  int sum(int x, int y) const {
    const uint8_t* p = at(x, y);
    return p[0] + p[1] + p[2];
  }
  int grey(int x, int y) const { return sum(x, y) / 3; }
  int doubleGrey(int x, int y) const { return 2 * sum(x, y) / 3; }

 private:
  const Bitmap& source_;
};

}  // namespace

PencilStrokeCache& PencilStrokeCache::Program() {
  static PencilStrokeCache cache;
  return cache;
}

bool PencilStrokeCache::Filled() const {
  return std::none_of(entries_.begin(), entries_.end(),
                      [](const Bitmap& entry) { return entry.empty(); });
}

void PencilStrokeCache::Fill(RunContext& ctx) {
  if (Filled()) return;
  const Bitmap stroke = RepositoryBitmap(RepositoryPicture::StraightPencilStroke);
  const Bitmap stroke2 = RepositoryBitmap(RepositoryPicture::CurvedPencilStroke);
  Bitmap work = Bitmap::Filled(kPencilStrokeSide, kPencilStrokeSide, kWhite);
  // The turns belong to the cache, not to the run: no progress, no stop, no pumping.
  RandomGenerator unused;
  RunContext quiet(unused);
  quiet.ForPreview = true;
  for (int q = 0; q < kPencilStrokeAngles; ++q) {
    Bitmap& entry = entries_[q];
    if (!entry.empty()) continue;
    entry = Bitmap::Filled(kPencilStrokeSide, kPencilStrokeSide, kWhite);
    if (q > 0 && q % 60 == 0) ctx.pump();  // the waiting sign: one more dot
    ctx.StopRequested = false;
    BilinearStretch(q % 3 == 0 ? stroke2 : stroke, work);
    RotateBitmap24(work, entry, q, quiet);
    if (q % 2 == 0) BlurImage(entry);
    work.fill(kWhite);
    DrawAt(entry, work, (kPencilStrokeSide - entry.width()) / 2,
           (kPencilStrokeSide - entry.height()) / 2);
    entry = Bitmap::Filled(kPencilStrokeSide, kPencilStrokeSide, kWhite);
    DrawAt(work, entry, 0, 0);
  }
}

void DrawNewPencilSketch(const Bitmap& source, Bitmap& sketch, int32_t edgeThreshold,
                         int32_t iterations, int32_t strokeLength, int32_t abstraction,
                         int32_t colour, RunContext& ctx) {
  const int w = source.width(), h = source.height();
  sketch = Bitmap::Filled(w, h, kWhite);
  const bool preview = ctx.isPreview();
  if (preview) {
    ctx.LiveView(Bitmap::Filled(kPreviewSide, kPreviewSide, kWhite), -1);
    ctx.pump();
  }
  RandomGenerator& random = ctx.random();
  random.setSeed(kSketchSeed);
  const int64_t cells = static_cast<int64_t>(w) * h / 200;
  ctx.Progress(0, static_cast<int32_t>(cells * iterations), 1, 1);

  PencilStrokeCache& cache = PencilStrokeCache::Program();
  cache.Fill(ctx);
  if (w == 0 || h == 0) {
    ctx.Progress(101, 100, 1, 1);
    return;
  }

  int lambda = strokeLength;
  const int64_t total = cells * (iterations + lambda / 2);
  const int64_t shrinkEvery = total / 20;  // 0 on tiny pictures: the length never shrinks
  const GreyReader s(source);
  StrokeShapes shapes(cache);
  for (int64_t count = 0; count <= total; ++count) {
    if (shrinkEvery > 0 && count % shrinkEvery == 0 && lambda > 10) lambda = lambda * 95 / 100;
    const int x = random.Random(w - 2) + 1;
    const int y = random.Random(h - 2) + 1;

    // Sobel on grey values, the middle terms from the doubled channel sum.
    const int hGrad = s.grey(x - 1, y - 1) + s.doubleGrey(x - 1, y) + s.grey(x - 1, y + 1) -
                      s.grey(x + 1, y - 1) - s.doubleGrey(x + 1, y) - s.grey(x + 1, y + 1);
    const int vGrad = s.grey(x - 1, y - 1) + s.doubleGrey(x, y - 1) + s.grey(x + 1, y - 1) -
                      s.grey(x - 1, y + 1) - s.doubleGrey(x, y + 1) - s.grey(x + 1, y + 1);
    const int strength = (std::abs(hGrad) + std::abs(vGrad)) / 8;
    // v / h is a real quotient: the angle follows the edge direction continuously.
    const double theta = hGrad != 0 ? std::atan(static_cast<double>(vGrad) / hGrad) + 1.5708 : 0.0;
    const int r = random.Random(2);
    const int along = static_cast<int>(std::floor(theta * 57 + r));

    const uint8_t* c = s.at(x, y);
    const int o = (c[0] + c[1] + c[2]) / 3;

    if (strength >= edgeThreshold) {
      const int z = random.Random(lambda);
      const int side = lambda * strength / 170 + z / 2 + 7;
      Stamp<4>(shapes.get(along, side), sketch, x, y, MakeBlend(o, c, colour, 130, 3));
    } else if (abstraction < 255) {
      const int u = random.Random(256 - o);
      const int wDraw = random.Random(8 * abstraction);
      if (u >= wDraw) {
        const int oHatch = o * 108 / 100;
        const int z = random.Random(lambda);
        const int side = z + 7;
        int entry;
        if (random.Random(100) < 15) {
          entry = random.Random(5) + c[2] * 138 / 100;
        } else {
          const int t = random.Random(2);
          entry = (y % 5 == 0 ? 38 : 325) + t;
        }
        Stamp<5>(shapes.get(entry, side), sketch, x, y, MakeBlend(oHatch, c, colour, 115, 4));
      }
    }

    if (ctx.StopRequested) {
      ctx.Progress(101, 100, 1, 1);
      return;
    }
    if (random.Random(1000) >= 998) {
      if (preview) {
        ctx.LiveView(sketch, -1);
      } else if (count % 2 == 0) {
        // Both the progress report and the pane refresh wait for an even count.
        ctx.Progress(static_cast<int32_t>(count), static_cast<int32_t>(total), 1, 1);
        if (ctx.mayShowDrawing()) ctx.RefreshDrawing(sketch);
      }
      ctx.pump();
    }
  }
  ctx.Progress(101, 100, 1, 1);
  if (preview) ctx.LiveView(sketch, -1);
}

}  // namespace velloria
