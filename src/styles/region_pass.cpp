#include "styles/region_pass.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace velloria {
namespace {

constexpr int kSeedTries = 151;

// The runs of accepted positions along one side of a ring.
struct SideRuns {
  int run = 0;
  int longest = 0;
  void accept() { longest = std::max(longest, ++run); }
  void reject() { run = 0; }
};

struct SeedColour {
  uint8_t b, g, r;
  int DistanceTo(const uint8_t* p) const {
    return std::abs(p[2] - r) + std::abs(p[1] - g) + std::abs(p[0] - b);
  }
};

// Which output pixels are still free (white), kept row by row and column by column, and
// the source column by column: the rings read their left and right sides down a column,
// which in the pictures themselves would take a new cache line at every step.
class FreeMaps {
 public:
  FreeMaps(const Bitmap& source, const Bitmap& output)
      : w_(source.width()),
        h_(source.height()),
        byRow_(static_cast<size_t>(w_) * h_),
        byColumn_(byRow_.size()),
        sourceByColumn_(byRow_.size() * 3) {
    for (int y = 0; y < h_; ++y) {
      const uint8_t* o = output.row(y);
      const uint8_t* s = source.row(y);
      for (int x = 0; x < w_; ++x, o += 3, s += 3) {
        const uint8_t free = IsWhite(o) ? 1 : 0;
        byRow_[Row(x, y)] = free;
        byColumn_[Column(x, y)] = free;
        std::memcpy(&sourceByColumn_[Column(x, y) * 3], s, 3);
      }
    }
  }
  // The output pixel (x, y) has been painted (painted colours are never white).
  void Take(int x, int y) {
    byRow_[Row(x, y)] = 0;
    byColumn_[Column(x, y)] = 0;
  }
  const uint8_t* RowFlags(int x, int y) const { return &byRow_[Row(x, y)]; }
  const uint8_t* ColumnFlags(int x, int y) const { return &byColumn_[Column(x, y)]; }
  const uint8_t* SourceDownColumn(int x, int y) const { return &sourceByColumn_[Column(x, y) * 3]; }

 private:
  size_t Row(int x, int y) const { return static_cast<size_t>(y) * w_ + x; }
  size_t Column(int x, int y) const { return static_cast<size_t>(x) * h_ + y; }
  int w_, h_;
  std::vector<uint8_t> byRow_, byColumn_, sourceByColumn_;
};

class RegionGrower {
 public:
  RegionGrower(const Bitmap& source, const FreeMaps& free, Bitmap& mask)
      : s_(source), free_(free), m_(mask), w_(source.width()), h_(source.height()) {}

  // Grows the rings around (k, y0) with colour c and returns R, the ring at which growing
  // stopped (L + 1 when it never did). Every accepted position of M takes the colour c.
  int Grow(int k, int y0, SeedColour c, int simplification, int64_t growth) {
    c_ = c;
    const int largest = std::max(std::max(k, w_ - k), std::max(y0, h_ - y0));
    for (int l = 1; l <= largest; ++l) {
      tolerance_ = std::max(simplification - l, simplification >> 3) + 1 + growth;
      int longest = 0;
      const int left = std::max(k - l, 0), right = std::min(k + l, w_ - 1);
      const int top = std::max(y0 - l, 0), bottom = std::min(y0 + l, h_ - 1);
      if (y0 - l >= 0) longest += ScanRow(y0 - l, left, right);
      if (y0 + l < h_) longest += ScanRow(y0 + l, left, right);
      if (k - l >= 0) longest += ScanColumn(k - l, top, bottom);
      if (k + l < w_) longest += ScanColumn(k + l, top, bottom);
      if ((l < 20 && longest < 4) || (l >= 20 && longest < 11)) return l;
    }
    return largest + 1;
  }

 private:
  // Free output pixels take part (close ones extend the run and are marked with c, others
  // end it); painted ones leave the run as it is.
  int ScanRow(int y, int x0, int x1) {
    SideRuns runs;
    const uint8_t* free = free_.RowFlags(x0, y);
    const uint8_t* s = s_.pixel(x0, y);
    uint8_t* m = m_.pixel(x0, y);
    for (int x = x0; x <= x1; ++x, ++free, s += 3, m += 3) {
      if (!*free) continue;
      if (c_.DistanceTo(s) < tolerance_) {
        Mark(m);
        runs.accept();
      } else {
        runs.reject();
      }
    }
    return runs.longest;
  }

  int ScanColumn(int x, int y0, int y1) {
    SideRuns runs;
    const uint8_t* free = free_.ColumnFlags(x, y0);
    const uint8_t* s = free_.SourceDownColumn(x, y0);
    for (int y = y0; y <= y1; ++y, ++free, s += 3) {
      if (!*free) continue;
      if (c_.DistanceTo(s) < tolerance_) {
        Mark(m_.pixel(x, y));
        runs.accept();
      } else {
        runs.reject();
      }
    }
    return runs.longest;
  }

  void Mark(uint8_t* m) const {
    m[0] = c_.b;
    m[1] = c_.g;
    m[2] = c_.r;
  }

  const Bitmap& s_;
  const FreeMaps& free_;
  Bitmap& m_;
  const int w_, h_;
  SeedColour c_{};
  int64_t tolerance_ = 0;
};

bool IsMarked(const uint8_t* m) { return m[2] == 255 && m[1] == kMarkerGreen && m[0] == 0; }

struct Box {
  int left, top, right, bottom;  // inclusive; empty when left > right
  static Box Empty() { return {1, 1, 0, 0}; }
  bool empty() const { return left > right || top > bottom; }
  void add(const Box& b) {
    if (b.empty()) return;
    if (empty()) {
      *this = b;
      return;
    }
    left = std::min(left, b.left);
    top = std::min(top, b.top);
    right = std::max(right, b.right);
    bottom = std::max(bottom, b.bottom);
  }
  bool contains(const Box& b) const {
    return b.empty() || (left <= b.left && top <= b.top && right >= b.right && bottom >= b.bottom);
  }
  Box intersect(const Box& b) const {
    return {std::max(left, b.left), std::max(top, b.top), std::min(right, b.right),
            std::min(bottom, b.bottom)};
  }
};

// The surface flood fill of the canvas (4-connected span filling, exact colour), on the
// 24-bit mask with the marker colour, that also returns the box of the pixels it filled.
Box FillWithMarker(Bitmap& mask, int x, int y, SeedColour c) {
  const auto matches = [&](const uint8_t* p) { return p[0] == c.b && p[1] == c.g && p[2] == c.r; };
  if (c.r == 255 && c.g == kMarkerGreen && c.b == 0) return Box::Empty();
  if (!matches(mask.pixel(x, y))) return Box::Empty();
  const int width = mask.width(), height = mask.height();
  Box filled = Box::Empty();
  struct Seed {
    int x, y;
  };
  std::vector<Seed> stack{{x, y}};
  while (!stack.empty()) {
    const Seed s = stack.back();
    stack.pop_back();
    uint8_t* row = mask.row(s.y);
    if (!matches(row + 3 * s.x)) continue;
    int left = s.x, right = s.x;
    while (left > 0 && matches(row + 3 * (left - 1))) --left;
    while (right < width - 1 && matches(row + 3 * (right + 1))) ++right;
    for (int i = left; i <= right; ++i) {
      row[3 * i] = 0;
      row[3 * i + 1] = kMarkerGreen;
      row[3 * i + 2] = 255;
    }
    filled.add({left, s.y, right, s.y});
    for (const int ny : {s.y - 1, s.y + 1}) {
      if (ny < 0 || ny >= height) continue;
      const uint8_t* next = mask.row(ny);
      bool inRun = false;
      for (int i = left; i <= right; ++i) {
        const bool m = matches(next + 3 * i);
        if (m && !inRun) stack.push_back({i, ny});
        inRun = m;
      }
    }
  }
  return filled;
}

// Paints one grown region: flood fill of the mask, mean colour, the marked pixels, the
// holes, then the mask is cleared around the seed. Returns false on a stop request.
class RegionPainter {
 public:
  RegionPainter(const Bitmap& source, Bitmap& output, Bitmap& mask, FreeMaps& free,
                const RegionPassSettings& settings, RunContext& ctx)
      : s_(source),
        o_(output),
        m_(mask),
        free_(free),
        st_(settings),
        ctx_(ctx),
        w_(source.width()),
        h_(source.height()) {}

  bool Paint(int k, int y0, SeedColour c, int reach, int64_t& count) {
    uint8_t* seed = m_.pixel(k, y0);
    seed[0] = c.b;
    seed[1] = c.g;
    seed[2] = c.r;
    const Box filled = FillWithMarker(m_, k, y0, c);

    // Sums over the marked pixels of the square around the seed (the sums do not depend
    // on the visiting order, so rows are read in memory order). Marked pixels lie where
    // this fill went or where earlier marks may have been left (`stray_`); a seed of the
    // marker's own colour fills nothing, and then the whole square is read.
    const Box square{std::max(k - reach, 0), std::max(y0 - reach, 0), std::min(w_ - 1, k + reach),
                     std::min(h_ - 1, y0 + reach)};
    const bool markerColoured = c.r == 255 && c.g == kMarkerGreen && c.b == 0;
    Box marked = filled;
    marked.add(stray_);
    const Box scan = markerColoured ? square : square.intersect(marked);
    int64_t sumB = 0, sumG = 0, sumR = 0, n = 0;
    Box box{scan.right, scan.bottom, scan.left, scan.top};
    for (int y = scan.top; y <= scan.bottom; ++y) {
      const uint8_t* m = m_.pixel(scan.left, y);
      const uint8_t* s = s_.pixel(scan.left, y);
      for (int x = scan.left; x <= scan.right; ++x, m += 3, s += 3) {
        if (!IsMarked(m)) continue;
        sumB += s[0];
        sumG += s[1];
        sumR += s[2];
        ++n;
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
    }
    mean_[0] = static_cast<int>(sumB / (n + 1));
    mean_[1] = static_cast<int>(sumG / (n + 1));
    mean_[2] = static_cast<int>(sumR / (n + 1));
    if (st_.paper != nullptr) {
      const int d = ctx_.random().Random(24) - 8;
      for (int& v : mean_) v = std::clamp(v + d, 0, 255);
    }
    k_ = k;
    y0_ = y0;

    for (int y = box.top; y <= box.bottom; ++y) {
      const uint8_t* m = m_.pixel(box.left, y);
      uint8_t* o = o_.pixel(box.left, y);
      for (int x = box.left; x <= box.right; ++x, m += 3, o += 3) {
        if (!IsMarked(m)) continue;
        Colour(o, x, y);
        ++count;
      }
    }
    if (ctx_.StopRequested) return false;

    // Holes: free pixels surrounded by enough of the region take its colour too.
    for (int y = box.top + 2; y <= box.bottom - 2; ++y) {
      for (int x = box.left + 2; x <= box.right - 2; ++x) {
        uint8_t* o = o_.pixel(x, y);
        if (!IsWhite(o)) continue;
        int marked = 0;
        for (int wy = y - 2; wy <= y + 2; ++wy) {
          const uint8_t* m = m_.pixel(x - 2, wy);
          for (int i = 0; i < 5; ++i) marked += m[3 * i + 1] == kMarkerGreen;
        }
        if (marked > 7) Colour(o, x, y);
      }
    }

    const int clearLeft = std::max(k - reach - 1, 0), clearRight = std::min(k + reach, w_ - 1);
    const int clearTop = std::max(y0 - reach - 1, 0), clearBottom = std::min(y0 + reach, h_ - 1);
    for (int y = clearTop; y <= clearBottom; ++y) {
      std::memset(m_.pixel(clearLeft, y), 255, static_cast<size_t>(clearRight - clearLeft + 1) * 3);
    }
    // Marks the clearing did not reach stay in the mask and may be read by later regions.
    if (!Box{clearLeft, clearTop, clearRight, clearBottom}.contains(filled)) stray_.add(filled);
    return true;
  }

  // Marks of the marker's colour left by a seed of that colour whose rings were not painted.
  void AddStray(const Box& area) { stray_.add(area); }

 private:
  // The region colour at (x, y): the mean capped at 254, or the mean shaded by the paper.
  void Colour(uint8_t* o, int x, int y) {
    free_.Take(x, y);
    if (st_.paper == nullptr) {
      for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(std::min(mean_[c], 254));
      return;
    }
    const int t = PaperAt(*st_.paper, int64_t{mean_[2]} + k_ + x, int64_t{mean_[2]} + y0_ + y);
    for (int c = 0; c < 3; ++c) o[c] = PaperShade(mean_[c], st_.paperMean, t, st_.paperStrength);
  }

  const Bitmap& s_;
  Bitmap& o_;
  Bitmap& m_;
  FreeMaps& free_;
  const RegionPassSettings& st_;
  RunContext& ctx_;
  const int w_, h_;
  int mean_[3] = {0, 0, 0};  // blue, green, red
  int k_ = 0, y0_ = 0;
  Box stray_ = Box::Empty();
};

}  // namespace

int64_t CoverageShare(int64_t count, int64_t pixels, int64_t divisor) {
  if (pixels <= 0) return 0;
  const int64_t unit = pixels / divisor;
  return unit > 0 ? count / unit : count * divisor / pixels;
}

bool RunRegionPass(const Bitmap& source, Bitmap& output, Bitmap& mask,
                   const RegionPassSettings& settings, RunContext& ctx) {
  const int w = source.width(), h = source.height();
  if (w <= 0 || h <= 0) return true;
  const int64_t pixels = int64_t{w} * h;
  const bool cartoon = settings.paper == nullptr;
  // Later seeds are more tolerant; a preview raises the tolerance sixteen times faster.
  const int shift = ctx.Processing ? 9 : 5;
  const int64_t lastSeed = int64_t{w + h} * 100;
  RandomGenerator& random = ctx.random();
  FreeMaps free(source, output);
  RegionGrower grower(source, free, mask);
  RegionPainter painter(source, output, mask, free, settings, ctx);
  int64_t count = 0;

  for (int64_t j = 0; j <= lastSeed; ++j) {
    int k = 0, y0 = 0;
    bool found = false;
    for (int t = 0; t < kSeedTries && !found; ++t) {
      k = random.Random(w - 1);
      y0 = random.Random(h - 1);
      const uint8_t* s = source.pixel(k, y0);
      found = IsWhite(output.pixel(k, y0)) && (s[0] < 250 || s[1] < 250 || s[2] < 250);
    }
    if (!found) break;
    if (CoverageShare(count, pixels, 140) > (settings.strength >> 1)) break;

    const uint8_t* s = source.pixel(k, y0);
    const SeedColour c{s[0], s[1], s[2]};
    const int64_t growth = ((int64_t{settings.simplification} + 1) * j) >> shift;
    const int reach = grower.Grow(k, y0, c, settings.simplification, growth);

    if (!ctx.isPreview()) ctx.pump();
    if (ctx.StopRequested) return false;
    if (reach >= 4) {
      if (!painter.Paint(k, y0, c, reach, count)) return false;
    } else if (c.r == 255 && c.g == kMarkerGreen && c.b == 0) {
      painter.AddStray({std::max(k - reach, 0), std::max(y0 - reach, 0), std::min(w - 1, k + reach),
                        std::min(h - 1, y0 + reach)});
    }

    if (cartoon) {
      const bool hidden = !ctx.isPreview();
      if (j % 150 == 0 && ctx.Processing && hidden && ctx.mayShowDrawing())
        ctx.RefreshDrawing(output);
      if (hidden && j % 33 == 0) {
        ctx.Progress(static_cast<int32_t>(CoverageShare(count, pixels, 100)), 85, 1, 3);
      }
    } else {
      if (j % 150 == 0 && ctx.Processing && ctx.mayShowDrawing()) ctx.RefreshDrawing(output);
      if (j % 33 == 0) {
        ctx.Progress(static_cast<int32_t>(CoverageShare(count, pixels, 100)), 85, 1, 1);
      }
    }
  }
  return true;
}

}  // namespace velloria
