// Painting 11 (style 30): brush tiles of four sheets stamped level by level, each stamp
// kept only when it lowers the colour distance to the source by enough.
#include "styles/brush_sheet_painting.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "imaging/geometry.h"
#include "imaging/numeric.h"
#include "styles/brush_stroke.h"
#include "styles/contour_strokes.h"

namespace velloria {
namespace {

// Round(sqrt(dR^2 + dG^2 + dB^2)). The sum is below 3 * 255^2, where a root never lies
// within 2.8e-4 of a half (n would have to be k^2 + k + 1/4) and the single-precision root
// is within 3e-5 of the true one, so rounding it gives the rounded true root.
inline int Distance(const uint8_t* a, const uint8_t* b) {
  const int d0 = a[0] - b[0], d1 = a[1] - b[1], d2 = a[2] - b[2];
  return static_cast<int>(std::sqrt(static_cast<float>(d0 * d0 + d1 * d1 + d2 * d2)) + 0.5f);
}

// The tile of the drawn sheet for tile number g: row g div 8, column g mod 8 - 1.
Bitmap DrawTile(const BrushSheetSet& sheets, int a, RandomGenerator& rng) {
  int s = rng.Random(a / 90 + 3);
  if (sheets.customLoaded) s = 1000;
  const Bitmap* sheet = nullptr;
  int g = 0;
  if (s == 1) {
    g = rng.Random(30);
    sheet = sheets.crosshatchBrushes;
  } else if (s == 2) {
    g = rng.Random(14);
    sheet = sheets.pastelBrushes;
  } else if (s == 1000) {
    g = rng.Random(sheets.customCount + 1);
    sheet = sheets.customSheet;
  } else {
    g = rng.Random(41);
    sheet = sheets.defaultBrushes;
  }
  if (sheet == nullptr || sheet->empty())
    return Bitmap(kSheetTileCopySide, kSheetTileCopySide, PixelFormat::Bgra32);
  return CopySheetTile32(*sheet, g % 8 - 1, g / 8);
}

// The stamp of a level: the tile resized to side x side, its alpha lowered by the
// blending intensity, turned by Random(360) degrees.
Bitmap MakeStamp(Bitmap& tile, int side, int blending, bool parallelogramOk, RandomGenerator& rng) {
  Bitmap P(side, side, PixelFormat::Bgra32);
  ResizeNearest32(tile, P);
  const int keep = 255 - blending;
  for (int y = 0; y < P.height(); ++y) {
    uint8_t* p = P.row(y);
    for (int x = 0; x < P.width(); ++x)
      p[4 * x + 3] = static_cast<uint8_t>(p[4 * x + 3] * keep / 256);
  }
  const double turn = rng.Random(360);
  if (parallelogramOk) {
    RotateBitmapFast(P, turn, true, kBlack);
  } else {
    Bitmap turned;
    RotateBitmap32(P, turned, turn);
    P = std::move(turned);
  }
  return P;
}

// The recoloured stamp, read on the fly: every pixel of alpha A > 0 has each channel =
// colour channel * A >> 8; a pixel of alpha 0 keeps the channels it had (the stamp itself
// is never rewritten, which gives the same bytes as recolouring it in place each time).
struct RecolouredStamp {
  const Bitmap& P;
  uint8_t table[256][3];  // [A] -> blue, green, red

  RecolouredStamp(const Bitmap& stamp, ColourValue colour) : P(stamp) {
    const int b = BlueOf(colour), g = GreenOf(colour), r = RedOf(colour);
    for (int A = 0; A < 256; ++A) {
      table[A][0] = static_cast<uint8_t>((b * A) >> 8);
      table[A][1] = static_cast<uint8_t>((g * A) >> 8);
      table[A][2] = static_cast<uint8_t>((r * A) >> 8);
    }
  }
  // The three channels of stamp pixel p (4 bytes).
  const uint8_t* channels(const uint8_t* p) const { return p[3] > 0 ? table[p[3]] : p; }
};

inline uint8_t BlendPremultiplied(int stamp, int target, int A) {
  return static_cast<uint8_t>(std::min(255, stamp + target * (255 - A) / 255));
}

// The place of a stamp: at random above level 970, else the best of (1000 - level) div a
// + 1 candidates by the 3 x 3 difference between S and C plus the contour darkness.
void ChoosePlace(const Bitmap& S, const Bitmap& C, const Bitmap& E, int level, int a,
                 RandomGenerator& rng, int& x, int& y) {
  const int W = S.width(), H = S.height();
  if (level > 970) {
    x = std::clamp(rng.Random(W - 2) + 1, 0, W - 1);
    y = std::clamp(rng.Random(H - 2) + 1, 0, H - 1);
    return;
  }
  const int candidates = (1000 - level) / a + 1;
  int64_t bestScore = -90000000;
  for (int n = 0; n < candidates; ++n) {
    // A picture narrower than 7 pixels would put the candidate outside: it is brought in.
    const int cx = std::clamp(rng.Random(W - 6) + 5, 0, W - 1);
    const int cy = std::clamp(rng.Random(H - 6) + 5, 0, H - 1);
    int64_t score = 3 * (255 - E.pixel(cx, cy)[2]);
    for (int py = cy - 1; py <= cy + 1; ++py) {
      if (py < 0 || py >= H) continue;
      for (int px = cx - 1; px <= cx + 1; ++px) {
        if (px < 0 || px >= W) continue;
        const uint8_t* s = S.pixel(px, py);
        const uint8_t* c = C.pixel(px, py);
        score += std::abs(s[0] - c[0]) + std::abs(s[1] - c[1]) + std::abs(s[2] - c[2]);
      }
    }
    if (score > bestScore) {
      bestScore = score;
      x = cx;
      y = cy;
    }
  }
}

// d0 - d1: the summed distance to the source of the canvas square around (x, y) minus that
// of the same square with the stamp drawn over it (the stamp's top-left at (x0, y0)). A
// pixel the stamp leaves as it is (outside the stamp, or alpha 0 with black channels)
// adds the same to both sums, so only the stamp's other pixels are visited.
int64_t StampGain(const Bitmap& S, const Bitmap& C, const RecolouredStamp& stamp, int x, int y,
                  int side, int x0, int y0) {
  const Bitmap& P = stamp.P;
  const int left = std::max({0, x - side / 2, x0}),
            right = std::min({S.width(), x + side / 2, x0 + P.width()});
  const int top = std::max({0, y - side / 2, y0}),
            bottom = std::min({S.height(), y + side / 2, y0 + P.height()});
  int64_t gain = 0;
  for (int py = top; py < bottom; ++py) {
    const uint8_t* s = S.row(py);
    const uint8_t* c = C.row(py);
    const uint8_t* stampRow = P.row(py - y0);
    for (int px = left; px < right; ++px) {
      const uint8_t* pixel = stampRow + 4 * (px - x0);
      const int A = pixel[3];
      if (A == 0 && pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0) continue;
      const uint8_t* sp = s + 3 * px;
      const uint8_t* cp = c + 3 * px;
      const uint8_t* st = stamp.channels(pixel);
      const uint8_t t[3] = {BlendPremultiplied(st[0], cp[0], A),
                            BlendPremultiplied(st[1], cp[1], A),
                            BlendPremultiplied(st[2], cp[2], A)};
      gain += Distance(sp, cp) - Distance(sp, t);
    }
  }
  return gain;
}

}  // namespace

void PremultiplyAlpha(Bitmap& picture) {
  if (picture.format() != PixelFormat::Bgra32) return;
  for (int y = 0; y < picture.height(); ++y) {
    uint8_t* p = picture.row(y);
    for (int x = 0; x < picture.width(); ++x, p += 4) {
      const int A = p[3];
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(p[c] * A / 255);
    }
  }
}

namespace {

// Premultiplied drawing of a stamp whose channels `channels` gives.
template <typename Channels>
void DrawPremultipliedWith(Bitmap& target, int x, int y, const Bitmap& stamp, Channels channels) {
  const int tb = target.bytesPerPixel();
  const int y0 = std::max(0, -y), y1 = std::min(stamp.height(), target.height() - y);
  const int x0 = std::max(0, -x), x1 = std::min(stamp.width(), target.width() - x);
  for (int sy = y0; sy < y1; ++sy) {
    const uint8_t* s = stamp.row(sy);
    uint8_t* t = target.row(y + sy);
    for (int sx = x0; sx < x1; ++sx) {
      const uint8_t* pixel = s + 4 * sx;
      const int A = pixel[3];
      const uint8_t* sp = channels(pixel);
      if (A == 0 && sp[0] == 0 && sp[1] == 0 && sp[2] == 0) continue;
      uint8_t* tp = t + tb * (x + sx);
      for (int c = 0; c < 3; ++c) tp[c] = BlendPremultiplied(sp[c], tp[c], A);
    }
  }
}

}  // namespace

void DrawPremultiplied(Bitmap& target, int x, int y, const Bitmap& stamp) {
  DrawPremultipliedWith(target, x, y, stamp, [](const uint8_t* p) { return p; });
}

int BrushSheetStampSize(int level, double& v, int minSize, int maxSize, bool keepBackgroundTicked) {
  int i = 0;
  if (level >= 999) {
    i = keepBackgroundTicked ? Round32(v) + minSize : std::min(2 * maxSize, 512);
  } else {
    if (level % 100 == 0) v /= 2;
    i = Round32(v) + minSize;
  }
  return std::max(i, minSize);
}

void DrawBrushSheetPainting(const Bitmap& S, Bitmap& C, const StyleParams& params,
                            const BrushSheetSetup& setup, RunContext& ctx) {
  const BrushSheetSettings p = ViewOf<BrushSheetSettings>(params);
  using Clock = std::chrono::steady_clock;
  RandomGenerator& rng = ctx.random();
  rng.setSeed(setup.seed);
  const int W = S.width(), H = S.height();
  const int minSize = std::min(std::min(p.minimumBrushSize, p.maximumBrushSize) * 2 + 5, 512);
  const int maxSize = std::max(std::min(p.maximumBrushSize * 2 + 5, 512), minSize);
  const int f = p.strokeCount / 10;
  const int a = std::max(1, 300 - p.abstraction);
  const int R = std::clamp(std::max(W / 200, H / 200), 0, 25);
  ctx.Progress(0, 1000, 1, 1);
  if (S.empty() || !C.sameSize(S)) return;
  const bool preview = ctx.isPreview();
  if (setup.startFromSource || preview) C.fill(setup.background);
  Bitmap E;
  AddContourStrokes(S, E, 4, 180, 20, ctx);
  if (ctx.StopRequested) return;
  ApplyContourOptions(E, setup.contourOptions);

  double v = maxSize;
  int q = 1200;
  Clock::time_point clockStart = Clock::now();
  for (int level = 1000; level >= 0; --level) {
    int side = BrushSheetStampSize(level, v, minSize, maxSize, setup.keepBackgroundTicked);
    side = std::max(1, std::min({side, W / 2, H / 2}));
    Bitmap tile = DrawTile(setup.sheets, a, rng);
    const int64_t threshold = static_cast<int64_t>(side) * side / 5;
    Bitmap P = MakeStamp(tile, side, p.blending, setup.parallelogramOk, rng);
    side = std::max(P.width(), P.height());
    const int stamps = std::max(0, f * (256 - side) / 50) + 1;
    for (int repeat = 0; repeat <= R; ++repeat) {
      for (int n = 0; n < stamps; ++n) {
        int x = 0, y = 0;
        ChoosePlace(S, C, E, level, a, rng, x, y);
        const ColourValue colour = S.colourAt(x, y);
        for (int draw = 0; draw < 3; ++draw) rng.Random(0);
        const RecolouredStamp stamp(P, colour);
        const int x0 = x - side / 2, y0 = y - side / 2;
        if (StampGain(S, C, stamp, x, y, side, x0, y0) >= threshold) {
          DrawPremultipliedWith(C, x0, y0, P,
                                [&stamp](const uint8_t* p) { return stamp.channels(p); });
        }
        if (ctx.StopRequested) return;
      }
      const Clock::time_point now = Clock::now();
      const auto elapsed =
          std::chrono::duration_cast<std::chrono::milliseconds>(now - clockStart).count();
      if (elapsed > 500) ctx.pump();
      if (elapsed > 1500 - q) {
        clockStart = now;
        q = preview ? 1000 : 0;
        if (preview) {
          ctx.LiveView(C, (1000 - level) / 10);
        } else if (ctx.Processing && level < 1000) {
          if (ctx.mayShowDrawing()) ctx.RefreshDrawing(C);
          ctx.pump();
          ctx.Progress(1000 - level, 1000, 2, 2);
        }
      }
    }
  }
}

}  // namespace velloria
