// The 3x3 filters: box blur, soften and sharpen.
//
// All three compute each interior pixel from the 3x3 window of the picture as it was
// before the call. The picture is rewritten row by row in place; copies of the original
// row above and of the current row keep the window's input intact, and the row below is
// still untouched when a row is written. Bands of rows run on several threads, each
// reading a copy of the picture as it was. The window sum is built from column sums of the
// three rows, so each byte is added three times rather than nine.

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "imaging/filters.h"
#include "imaging/parallel_in_place.h"
#include "imaging/simd_lanes.h"

namespace velloria {
namespace {

// Eight bytes of a row at a time in 16-bit lanes (window sums reach 9 * 255).
constexpr int kLanes = 8;

// sums[i] = above[i] + centre[i] + below[i] for the n bytes of a row.
void ColumnSums(const uint8_t* above, const uint8_t* centre, const uint8_t* below, uint16_t* sums,
                int n) {
  using lanes::U16x8;
  int i = 0;
  for (; i + kLanes <= n; i += kLanes)
    lanes::Store(sums + i, lanes::LoadWidened<U16x8>(above + i) +
                               lanes::LoadWidened<U16x8>(centre + i) +
                               lanes::LoadWidened<U16x8>(below + i));
  for (; i < n; ++i) sums[i] = static_cast<uint16_t>(above[i] + centre[i] + below[i]);
}

// out[i] = (left + centre + right) div 3 along one row, for the bytes of columns
// 1..W-2; the end columns of out are not written.
void HorizontalMean3(const uint8_t* __restrict in, uint8_t* __restrict out, int n) {
  for (int i = 3; i < n - 3; ++i)
    out[i] = static_cast<uint8_t>((in[i - 3] + in[i] + in[i + 3]) / 3);
}

// out[i] = kernel(3x3 window sum, centre value) for the bytes of columns 1..W-2, given
// the column sums of the three rows. The kernels are written once for 16-bit integers and
// run both on lanes of eight and, for the last bytes, one at a time.
template <typename Kernel>
void KernelRow(const uint16_t* sums, const uint8_t* centre, uint8_t* out, int n, Kernel kernel) {
  int i = 3;
  for (; i + kLanes <= n - 3; i += kLanes) {
    using lanes::I16x8;
    const I16x8 sum = lanes::Load<I16x8>(sums + i - 3) + lanes::Load<I16x8>(sums + i) +
                      lanes::Load<I16x8>(sums + i + 3);
    lanes::StoreNarrowed(out + i, kernel(sum, lanes::LoadWidened<I16x8>(centre + i)));
  }
  for (; i < n - 3; ++i) {
    const int16_t sum = static_cast<int16_t>(sums[i - 3] + sums[i] + sums[i + 3]);
    out[i] = static_cast<uint8_t>(kernel(sum, static_cast<int16_t>(centre[i])));
  }
}

// Applies kernel(window sum, centre value) to the interior bytes of the rows y0..y1-1 of
// `bitmap`, reading the windows from `source` (the picture itself or a copy of it as it was).
// With softenEdges the first and last row and column get the 3-tap means of SoftenImage.
template <typename Kernel>
void Filter3x3Rows(const Bitmap& source, Bitmap& bitmap, int y0, int y1, Kernel kernel,
                   bool softenEdges) {
  const int width = bitmap.width(), height = bitmap.height();
  const int n = 3 * width;
  std::vector<uint8_t> above(n), centre(n);
  std::vector<uint16_t> sums(n);

  const int first = std::max(y0, 1), last = std::min(y1, height - 1);
  if (first < last) std::memcpy(above.data(), source.row(first - 1), n);
  if (softenEdges && y0 == 0) {
    std::memcpy(centre.data(), source.row(0), n);
    HorizontalMean3(centre.data(), bitmap.row(0), n);
  }

  for (int y = first; y < last; ++y) {
    uint8_t* out = bitmap.row(y);
    std::memcpy(centre.data(), source.row(y), n);
    ColumnSums(above.data(), centre.data(), source.row(y + 1), sums.data(), n);
    KernelRow(sums.data(), centre.data(), out, n, kernel);
    if (softenEdges) {
      const uint16_t* s = sums.data();
      for (int c = 0; c < 3; ++c) {
        out[c] = static_cast<uint8_t>(s[c] / 3);
        out[n - 3 + c] = static_cast<uint8_t>(s[n - 3 + c] / 3);
      }
    }
    std::swap(above, centre);
  }

  if (softenEdges && y1 == height) {
    std::memcpy(centre.data(), source.row(height - 1), n);
    HorizontalMean3(centre.data(), bitmap.row(height - 1), n);
  }
}

template <typename Kernel>
void Filter3x3(Bitmap& bitmap, Kernel kernel, bool softenEdges) {
  if (bitmap.format() != PixelFormat::Bgr24 || bitmap.width() < 3 || bitmap.height() < 3) return;
  ParallelRowsInPlace(bitmap, [&](const Bitmap& source, int y0, int y1) {
    Filter3x3Rows(source, bitmap, y0, y1, kernel, softenEdges);
  });
}

}  // namespace

void BlurImage(Bitmap& bitmap) {
  Filter3x3(
      bitmap, [](auto sum, auto) { return sum / 9; }, false);
}

void SoftenImage(Bitmap& bitmap) {
  Filter3x3(
      bitmap, [](auto sum, auto v) { return (sum / 9 + v) / 2; }, true);
}

void Sharpen(Bitmap& bitmap) {
  Filter3x3(
      bitmap,
      [](auto sum, auto v) {
        // n = (8 neighbours) div 8; s = 5v - n, at least 0; s div 4, at most 255.
        auto s = 5 * v - (sum - v) / 8;
        s = s < 0 ? 0 : s;
        s = s / 4;
        return s > 255 ? 255 : s;
      },
      false);
}

}  // namespace velloria
