#include "imaging/rotate.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <numbers>
#include <utility>

#include "imaging/numeric.h"
#include "imaging/parallel_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velloria {
namespace {

// Round to the nearest integer, ties to even, for values well inside the int range. The
// SSE conversion uses the current rounding mode (nearest-even, as Round does) without a
// library call.
inline int32_t RoundToInt(double v) {
#if defined(__SSE2__)
  return _mm_cvtsd_si32(_mm_set_sd(v));
#else
  return Round32(v);
#endif
}

double ThetaOf(double angle) { return -angle * std::numbers::pi / 180.0; }

}  // namespace

PictureSize RotationBoundingSize(int width, int height, double angle) {
  const double theta = ThetaOf(angle);
  const double s = std::sin(theta), c = std::cos(theta);
  const auto w = static_cast<int>(std::llabs(Round(height * s)) + std::llabs(Round(width * c)));
  const auto h = static_cast<int>(std::llabs(Round(width * s)) + std::llabs(Round(height * c)));
  return {w, h};
}

CentreRotation::CentreRotation(int sourceWidth, int sourceHeight, int destinationWidth,
                               int destinationHeight, double theta)
    : rowShift_((destinationHeight - sourceHeight) / 2 + sourceHeight / 2),
      cos_(std::cos(theta)),
      sin_(std::sin(theta)),
      tCos_(static_cast<size_t>(std::max(destinationWidth, 0))),
      tSin_(tCos_.size()) {
  const int columnShift = (destinationWidth - sourceWidth) / 2 + sourceWidth / 2;
  for (int x = 0; x < destinationWidth; ++x) {
    const double t = 2 * (x - columnShift) + 1;
    tCos_[x] = t * cos_;
    tSin_[x] = t * sin_;
  }
}

namespace {

// The inner loop of CentreRotation::mapRow for Sbpp/Dbpp bytes per source/destination pixel.
template <int Sbpp, int Dbpp>
void MapRow(const Bitmap& source, uint8_t* out, const std::vector<double>& tCosTable,
            const std::vector<double>& tSinTable, double rSin, double rCos,
            const uint8_t* outside) {
  // Plain pointers, so the byte stores below cannot make the compiler reload them.
  const double* tCos = tCosTable.data();
  const double* tSin = tSinTable.data();
  const int halfW = source.width() / 2, halfH = source.height() / 2;
  const auto W = static_cast<unsigned>(source.width());
  const auto H = static_cast<unsigned>(source.height());
  const uint8_t* pixels = source.data();
  const size_t stride = source.stride();
  for (int x = static_cast<int>(tCosTable.size()) - 1; x >= 0; --x) {
    const int32_t u = RoundToInt(tCos[x] - rSin);
    const int32_t v = RoundToInt(tSin[x] + rCos);
    const int column = halfW + (u - 1) / 2;
    const int row = halfH + (v - 1) / 2;
    const uint8_t* s = outside;
    if (static_cast<unsigned>(column) < W && static_cast<unsigned>(row) < H)
      s = pixels + static_cast<size_t>(row) * stride + static_cast<size_t>(column) * Sbpp;
    uint8_t* d = out + static_cast<size_t>(x) * Dbpp;
    if constexpr (Dbpp == 4) {
      std::memcpy(d, s, 4);
    } else {
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
    }
  }
}

}  // namespace

void CentreRotation::mapRow(const Bitmap& source, Bitmap& destination, int y,
                            const uint8_t* outside) const {
  const double r = 2 * (y - rowShift_) + 1;
  const double rSin = r * sin_, rCos = r * cos_;
  uint8_t* out = destination.row(y);
  const bool source32 = source.format() == PixelFormat::Bgra32;
  if (destination.format() == PixelFormat::Bgra32)
    MapRow<4, 4>(source, out, tCos_, tSin_, rSin, rCos, outside);
  else if (source32)
    MapRow<4, 3>(source, out, tCos_, tSin_, rSin, rCos, outside);
  else
    MapRow<3, 3>(source, out, tCos_, tSin_, rSin, rCos, outside);
}

bool RotateBitmap24(const Bitmap& source, Bitmap& destination, double angle, RunContext& ctx) {
  try {
    // Working from a copy when the caller rotates a picture onto itself.
    Bitmap ownCopy;
    const Bitmap* src = &source;
    if (&source == &destination) {
      ownCopy = source;
      src = &ownCopy;
    }
    const int W = src->width(), H = src->height();
    const PictureSize size = angle == 30 ? RotationBoundingSize(W, H, angle) : PictureSize{W, H};
    destination = Bitmap(size.width, size.height, PixelFormat::Bgr24);
    const CentreRotation rotation(W, H, size.width, size.height, ThetaOf(angle));
    static constexpr uint8_t kWhite[3] = {255, 255, 255};
    // Every this many rows the progress is reported and the message loop served.
    constexpr int kPumpRows = 50;
    // Rows from the bottom up: item i is row Hd - 1 - i.
    const int Hd = size.height;
    ParallelSteps(
        Hd, kPumpRows,
        [&](int i0, int i1) {
          for (int i = i0; i < i1; ++i) rotation.mapRow(*src, destination, Hd - 1 - i, kWhite);
        },
        [&](int i0, int i1) {
          // The first row of the step, from the bottom, whose number is a multiple of kPumpRows.
          const int y = (Hd - 1 - i0) / kPumpRows * kPumpRows;
          if (!ctx.isPreview() && y > Hd - 1 - i1) {
            if (angle == 30)
              ctx.Progress(Hd - y * 6 / 10, Hd, 1, 3);
            else if (angle == -30)
              ctx.Progress(Hd - y * 6 / 10, Hd, 3, 3);
            ctx.pump();
          }
          return !ctx.StopRequested;
        });
    return true;
  } catch (const std::bad_alloc&) {
    ctx.StopRequested = true;
    ctx.RunFailed = true;
    ctx.Progress(101, 100, 1, 1);
    return false;
  }
}

void RotateBitmap32(const Bitmap& source, Bitmap& destination, double angle) {
  Bitmap ownCopy;
  const Bitmap* src = &source;
  if (&source == &destination || source.format() != PixelFormat::Bgra32) {
    ownCopy = source;
    ownCopy.setFormat(PixelFormat::Bgra32);
    src = &ownCopy;
  }
  const int W = src->width(), H = src->height();
  const PictureSize size = RotationBoundingSize(W, H, angle);
  destination = Bitmap(size.width, size.height, PixelFormat::Bgra32);
  const CentreRotation rotation(W, H, size.width, size.height, ThetaOf(angle));
  static constexpr uint8_t kTransparentBlack[4] = {0, 0, 0, 0};
  ParallelRows(size.height, [&](int y0, int y1) {
    for (int y = y1 - 1; y >= y0; --y) rotation.mapRow(*src, destination, y, kTransparentBlack);
  });
}

namespace {

// Side of the square blocks a quarter turn is done in, so that the rows read and the
// rows written both stay in the cache.
constexpr int kTurnBlock = 64;

// Writes the colour bytes of new(x, y) = old(sourceAt(x, y)) block by block.
template <int Bpp, typename SourceAt>
void TurnColours(const Bitmap& old, Bitmap& turned, SourceAt sourceAt) {
  const int W2 = turned.width(), H2 = turned.height();
  // Bands of whole block rows.
  const int blockRows = (H2 + kTurnBlock - 1) / kTurnBlock;
  ParallelRows(blockRows, [&](int b0, int b1) {
    for (int by = b0 * kTurnBlock; by < std::min(b1 * kTurnBlock, H2); by += kTurnBlock) {
      const int yEnd = std::min(by + kTurnBlock, H2);
      for (int bx = 0; bx < W2; bx += kTurnBlock) {
        const int xEnd = std::min(bx + kTurnBlock, W2);
        for (int y = by; y < yEnd; ++y) {
          uint8_t* out = turned.row(y) + static_cast<size_t>(bx) * Bpp;
          for (int x = bx; x < xEnd; ++x, out += Bpp) {
            const auto [sx, sy] = sourceAt(x, y);
            const uint8_t* in = old.row(sy) + static_cast<size_t>(sx) * Bpp;
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
          }
        }
      }
    }
  });
}

template <int Bpp>
void Turn(const Bitmap& old, Bitmap& turned, bool clockwise) {
  const int W = old.width(), H = old.height();
  if (clockwise)
    TurnColours<Bpp>(old, turned, [H](int x, int y) { return std::pair{y, H - 1 - x}; });
  else
    TurnColours<Bpp>(old, turned, [W](int x, int y) { return std::pair{W - 1 - y, x}; });
}

}  // namespace

void Rotate90(Bitmap& bitmap, int angle) {
  const Bitmap old = std::move(bitmap);
  Bitmap turned(old.height(), old.width(), old.format());
  const bool clockwise = angle == 90;
  if (old.format() == PixelFormat::Bgr24) {
    Turn<3>(old, turned, clockwise);
  } else {
    Turn<4>(old, turned, clockwise);
    // Alpha is not moved: each position keeps the alpha it had, new positions are opaque.
    for (int y = 0; y < turned.height(); ++y) {
      uint8_t* out = turned.row(y);
      for (int x = 0; x < turned.width(); ++x)
        out[4 * x + 3] = old.contains(x, y) ? old.pixel(x, y)[3] : 255;
    }
  }
  bitmap = std::move(turned);
}

}  // namespace velloria
