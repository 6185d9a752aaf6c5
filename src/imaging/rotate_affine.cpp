/*
 * Rotates pictures by any angle in two ways and checks that the two agree. RotateBitmapFast maps
 * each destination pixel centre back through the inverse of the parallelogram spanned by three
 * rounded corners, then replaces the bitmap. RotateBitmapFixedPoint maps about the picture centres
 * in 16.16 fixed point into a 32-bit destination. Both fill the new picture with the background
 * first, and uncovered pixels keep it.
 */
#include "imaging/rotate_affine.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

#include "imaging/numeric.h"

namespace velloria {
namespace {

// The bytes a new area is filled with: the colour, and alpha 0 in a 32-bit picture.
void FillBackground(Bitmap& bitmap, ColourValue background) {
  bitmap.fill(background);
  if (bitmap.format() != PixelFormat::Bgra32) return;
  for (int y = 0; y < bitmap.height(); ++y) {
    uint8_t* p = bitmap.row(y);
    for (int x = 0; x < bitmap.width(); ++x) p[4 * x + 3] = 0;
  }
}

struct Point {
  int64_t x, y;
};

// One row of RotateBitmapFast: p = pColumn[x] + pRow, q = qColumn[x] + qRow; pixels whose
// (p, q) lies in the source rectangle take source pixel (Floor(p), Floor(q)).
template <int Bpp>
void MapParallelogramRow(const Bitmap& source, const std::vector<double>& pColumn,
                         const std::vector<double>& qColumn, double pRow, double qRow,
                         uint8_t* out) {
  const double W = source.width(), H = source.height();
  const uint8_t* pixels = source.data();
  const size_t stride = source.stride();
  const double* pc = pColumn.data();
  const double* qc = qColumn.data();
  const int width = static_cast<int>(pColumn.size());
  for (int x = 0; x < width; ++x) {
    const double p = pc[x] + pRow, q = qc[x] + qRow;
    // p and q are non-negative here, so the size_t casts floor them; pixels that fail the test
    // keep the background.
    if (p >= 0 && p < W && q >= 0 && q < H) {
      const uint8_t* in = pixels + static_cast<size_t>(q) * stride + static_cast<size_t>(p) * Bpp;
      std::memcpy(out + static_cast<size_t>(x) * Bpp, in, Bpp);
    }
  }
}

}  // namespace

void RotateBitmapFast(Bitmap& bitmap, double angle, bool enlarge, ColourValue background) {
  const double radians = angle * std::numbers::pi / 180.0;
  const float c = static_cast<float>(std::cos(radians));
  const float s = static_cast<float>(std::sin(radians));
  const int W = bitmap.width(), H = bitmap.height();
  const double Wc = W * static_cast<double>(c), Ws = W * static_cast<double>(s);
  const double Hc = H * static_cast<double>(c), Hs = H * static_cast<double>(s);
  int W2 = W, H2 = H;
  if (enlarge) {
    W2 = static_cast<int>(Round(std::fabs(Wc) + std::fabs(Hs)));
    H2 = static_cast<int>(Round(std::fabs(Ws) + std::fabs(Hc)));
  }
  Bitmap turned(W2, H2, bitmap.format());
  FillBackground(turned, background);

  // x0 and y0 place the parallelogram's centre, at x0 + (Wc - Hs)/2 and y0 + (Ws + Hc)/2, exactly
  // at (W2/2, H2/2). P1 ends the turned top edge and P2 the turned left edge.
  const double x0 = (W2 - Wc + Hs) / 2, y0 = (H2 - Ws - Hc) / 2;
  const Point P0{Round(x0), Round(y0)};
  const Point P1{Round(x0 + Wc), Round(y0 + Ws)};
  const Point P2{Round(x0 - Hs), Round(y0 + Hc)};
  const Point e1{P1.x - P0.x, P1.y - P0.y}, e2{P2.x - P0.x, P2.y - P0.y};
  const int64_t det = e1.x * e2.y - e1.y * e2.x;
  // A zero determinant (the corners rounding onto one line) or an empty source leaves only the
  // background.
  if (det != 0 && W > 0 && H > 0) {
    const double d = static_cast<double>(det);
    // This is the inverse of the edge matrix, scaled so that p counts source columns and q counts
    // source rows. Example: angle 0, W = 4, H = 3 gives e1 = (4, 0), e2 = (0, 3) and det 12, so px
    // = qy = 1 and py = qx = 0.
    const double px = e2.y * W / d, py = -e2.x * W / d;  // p = px*dx + py*dy
    const double qx = -e1.y * H / d, qy = e1.x * H / d;  // q = qx*dx + qy*dy
    std::vector<double> pColumn(W2), qColumn(W2);
    for (int x = 0; x < W2; ++x) {
      const double dx = x + 0.5 - static_cast<double>(P0.x);
      pColumn[x] = px * dx;
      qColumn[x] = qx * dx;
    }
    for (int y = 0; y < H2; ++y) {
      const double dy = y + 0.5 - static_cast<double>(P0.y);
      if (bitmap.format() == PixelFormat::Bgra32)
        MapParallelogramRow<4>(bitmap, pColumn, qColumn, py * dy, qy * dy, turned.row(y));
      else
        MapParallelogramRow<3>(bitmap, pColumn, qColumn, py * dy, qy * dy, turned.row(y));
    }
  }
  bitmap = std::move(turned);
}

void RotateBitmapFixedPoint(Bitmap& source, Bitmap& destination, double angle,
                            ColourValue background) {
  // One in 16.16 fixed point.
  constexpr int64_t kOne = 65536;
  constexpr int64_t kHalf = kOne / 2;
  source.setFormat(PixelFormat::Bgra32);
  while (angle > 180) angle -= 360;
  while (angle < -180) angle += 360;
  const double radians = -angle * std::numbers::pi / 180.0;
  const int64_t cf = Round(std::cos(radians) * kOne);
  const int64_t sf = Round(std::sin(radians) * kOne);
  const int64_t W = source.width(), H = source.height();
  const int64_t acf = std::llabs(cf), asf = std::llabs(sf);
  // Computes the bounding size in fixed point, where adding kHalf rounds halves up. Example: 45
  // degrees on 200 x 200 gives acf = asf = 46341; each term is (9268200 + 32768) >> 16 = 141, so
  // the result is 282 x 282.
  const auto W2 = static_cast<int>(((H * asf + kHalf) >> 16) + ((W * acf + kHalf) >> 16));
  const auto H2 = static_cast<int>(((W * asf + kHalf) >> 16) + ((H * acf + kHalf) >> 16));
  Bitmap turned(W2, H2, PixelFormat::Bgra32);
  FillBackground(turned, background);

  for (int y = 0; y < H2; ++y) {
    // (2y + 1 - H2) * kHalf is the row centre's offset from the picture centre, y + 0.5 - H2/2, in
    // 16.16.
    const int64_t dy = (2 * static_cast<int64_t>(y) + 1 - H2) * kHalf;
    uint8_t* out = turned.row(y);
    for (int x = 0; x < W2; ++x) {
      const int64_t dx = (2 * static_cast<int64_t>(x) + 1 - W2) * kHalf;
      const int64_t sx = ((cf * dx + sf * dy) >> 16) + W * kHalf;
      const int64_t sy = ((-sf * dx + cf * dy) >> 16) + H * kHalf;
      // The right shift floors negative values too, so points left of or above the source give
      // negative indices and fail the test.
      const int64_t column = sx >> 16, row = sy >> 16;
      if (column >= 0 && column < W && row >= 0 && row < H)
        std::memcpy(out + 4 * x, source.pixel(static_cast<int>(column), static_cast<int>(row)), 4);
    }
  }
  destination = std::move(turned);
}

bool RotationResultsAgree(const Bitmap& reference, const Bitmap& fast, RandomGenerator& random) {
  // Widths this far apart mean the fast rotation produced a picture of another size.
  constexpr int kWidthTolerance = 6;
  constexpr int kSamples = 100;
  constexpr int kAllowedDifferences = 6;
  if (std::abs(reference.width() - fast.width()) >= kWidthTolerance) return false;
  int differences = 0;
  for (int i = 0; i < kSamples; ++i) {
    // Random(n) gives 0..n-1, so the last column and row are never sampled. Only the first byte
    // (blue) is compared, and a point outside either picture counts as a difference. Each call
    // draws 200 numbers from the caller's generator.
    const int x = random.Random(fast.width() - 1);
    const int y = random.Random(fast.height() - 1);
    if (!reference.contains(x, y) || !fast.contains(x, y) ||
        reference.pixel(x, y)[0] != fast.pixel(x, y)[0])
      ++differences;
  }
  return differences < kAllowedDifferences;
}

bool ParallelogramBlitWorks(RandomGenerator& random) {
  constexpr int kSide = 200;
  Bitmap a = Bitmap::Filled(kSide, kSide, kWhite, PixelFormat::Bgra32);
  const ColourValue red = RgbColour(255, 0, 0);
  for (int y = 50; y < 150; ++y)
    for (int x = 10; x < 190; ++x) a.setColour(x, y, red);
  Bitmap b = Bitmap::Filled(kSide, kSide, kWhite, PixelFormat::Bgra32);
  // RotateBitmapFixedPoint negates its angle and RotateBitmapFast does not, so 45 and -45 both
  // turn by -pi/4 radians.
  RotateBitmapFixedPoint(a, b, 45, kWhite);
  RotateBitmapFast(a, -45, true, kWhite);
  return RotationResultsAgree(b, a, random);
}

}  // namespace velloria
