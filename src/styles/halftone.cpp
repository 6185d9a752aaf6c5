#include "styles/halftone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "imaging/canvas.h"
#include "imaging/rotate.h"

namespace velloria {
namespace {

// Rows between two message-loop turns (and progress reports) of the turn.
constexpr int kTurnPumpRows = 50;

// The momentum of the line thickness: the first step, its growth per column while the
// target is out of reach, and its largest value.
constexpr double kFirstStep = 0.2;
constexpr double kStepGrowth = 0.07;
constexpr double kLargestStep = 2.5;
// Every column's line is at least this thick; in cells wider than 15 pixels it stays
// kBandGap below the cell height, so neighbouring bands never merge.
constexpr double kThinnest = 1.1;
constexpr double kBandGap = 1.5;
constexpr int kWideCell = 15;

// One pixel of a column's line in 24-bit b (blue, green, red); rows outside the picture
// are skipped (the last band's thick lines may reach past the bottom).
void PutPixel(Bitmap& b, int x, int y, const int (&bgr)[3]) {
  if (y < 0 || y >= b.height()) return;
  uint8_t* p = b.pixel(x, y);
  p[0] = static_cast<uint8_t>(bgr[0]);
  p[1] = static_cast<uint8_t>(bgr[1]);
  p[2] = static_cast<uint8_t>(bgr[2]);
}

}  // namespace

void RotateToBoundingSize(const Bitmap& s, Bitmap& d, int angle, RunContext& ctx) {
  const int w = s.width(), h = s.height();
  const PictureSize size = RotationBoundingSize(w, h, angle);
  d = Bitmap(size.width, size.height, PixelFormat::Bgr24);
  const double theta = -static_cast<double>(angle) * std::numbers::pi / 180.0;
  const CentreRotation rotation(w, h, size.width, size.height, theta);
  static constexpr uint8_t kWhiteBytes[3] = {255, 255, 255};
  const int last = size.height - 1;
  for (int y = last; y >= 0; --y) {
    if (y % kTurnPumpRows == 0) {
      ctx.pump();
      if (!ctx.isPreview()) {
        if (angle < 1)
          ctx.Progress((last - y) * 95 / 100, last, 3, 3);
        else
          ctx.Progress(last - y, last, 1, 3);
      }
    }
    if (ctx.StopRequested) return;
    rotation.mapRow(s, d, y, kWhiteBytes);
  }
}

void DrawHalftoneLines(const Bitmap& a, Bitmap& b, int abstraction, int colourIntensity,
                       RunContext& ctx) {
  const int w = a.width(), h = a.height();
  const int n = abstraction / 2 + 4;
  ctx.Progress(0, h, 2, 3);
  // A cell at x0 reads columns up to x0 + n div 2 + n - 1; cells start at x0 <= lastX.
  const int lastX = w - n - n / 2;
  if (lastX < 0) return;
  const int bpp = a.bytesPerPixel();
  const int levelsPerPixel = 255 / n;  // darkness levels per pixel of thickness
  const int area4 = 4 * n * n;

  int x0 = 0, y0 = 0;
  double c = 0.0, d = kFirstStep;
  int previousEdge[3] = {255, 255, 255};
  while (y0 < h - n - n / 2 - 1) {
    // Darkness: the mean of 2*red + green + blue over the cell shifted by half a cell.
    int sum = 0;
    for (int y = y0 + n / 2; y < y0 + n / 2 + n; ++y) {
      const uint8_t* p = a.row(y) + static_cast<size_t>(x0 + n / 2) * bpp;
      for (int i = 0; i < n; ++i, p += bpp) sum += 2 * p[2] + p[1] + p[0];
    }
    const int mean = sum / area4;
    const int target = (255 - mean) / levelsPerPixel;

    // The line colour: the sample pixel's colour mixed with the cell's grey by P3.
    const uint8_t* q = a.pixel(x0 + n, y0 + n);
    const int k[3] = {q[0] * colourIntensity / 100 + mean * (100 - colourIntensity) / 165,
                      q[1] * colourIntensity / 100 + mean * (100 - colourIntensity) / 165,
                      q[2] * colourIntensity / 100 + mean * (100 - colourIntensity) / 165};

    const int yc = y0 + n + n / 2;
    for (int i = 0; i < n; ++i) {
      const int x = x0 + i;
      const int half = static_cast<int>(std::floor(c / 2));
      for (int y = yc - half; y < yc + half; ++y) PutPixel(b, x, y, k);

      const int alpha = static_cast<int>(std::floor((c - std::floor(c)) * 255));
      int edge[3], mixed[3];
      for (int ch = 0; ch < 3; ++ch) {
        edge[ch] = (k[ch] * alpha + (255 - alpha) * 255) / 255;
        mixed[ch] = (k[ch] + edge[ch] + previousEdge[ch]) / 3;
      }
      const int halfUp = static_cast<int>(std::ceil(c / 2));
      PutPixel(b, x, yc - halfUp, mixed);
      PutPixel(b, x, yc + halfUp - 1, mixed);
      previousEdge[0] = edge[0];
      previousEdge[1] = edge[1];
      previousEdge[2] = edge[2];

      // The thickness moves towards the target with a growing step.
      const double whole = std::floor(c);
      if (target - d > whole) {
        c += d;
        d += kStepGrowth;
      } else if (whole > target + d) {
        c -= d;
        d += kStepGrowth;
      } else {
        d = kFirstStep;
      }
      d = std::min(d, kLargestStep);
      if (n > kWideCell) c = std::min(c, n - kBandGap);
      c = std::max(c, kThinnest);
    }

    x0 += n;
    if (x0 > lastX) {
      x0 = 0;
      y0 += n;
      c = 0.0;
      d = kFirstStep;
    }
    if (y0 % 50 == 0) ctx.Progress(y0, h, 2, 3);
    if (y0 % 100 == 0) ctx.pump();
  }
}

Bitmap PadWithNeighbourStrips(const Bitmap& source) {
  constexpr int B = kHalftoneBorder;
  const int w = source.width() + 2 * B, h = source.height() + 2 * B;
  Bitmap padded = Bitmap::Filled(w, h, kWhite);
  Canvas canvas(padded);
  canvas.draw(B, B, source);
  canvas.copyRect({0, 0, B, h - 1}, padded, {B, 0, 2 * B, h - 1});
  canvas.copyRect({0, 0, w - 1, B}, padded, {0, B, w - 1, 2 * B});
  canvas.copyRect({w - B, 0, w - 1, h - 1}, padded, {w - 2 * B, 0, w - B, h - 1});
  canvas.copyRect({0, h - B, w - 1, h - 1}, padded, {0, h - 2 * B, w - 1, h - B});
  return padded;
}

}  // namespace velloria
