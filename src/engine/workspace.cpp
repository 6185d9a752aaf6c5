/*
 * Computes the mean of each channel in the order the bytes lie in the picture: blue, green, then
 * red. Each row is summed in 32 bits before it is added to the 64-bit totals.
 */
#include "engine/workspace.h"

namespace velloria {

void ComputeMeanColour(const Bitmap& source, int64_t& red, int64_t& green, int64_t& blue) {
  if (source.empty()) return;
  const int bpp = source.bytesPerPixel();
  int64_t sums[3] = {0, 0, 0};
  for (int y = 0; y < source.height(); ++y) {
    const uint8_t* p = source.row(y);
    uint32_t rowSums[3] = {0, 0, 0};  // a row of at most 20000 pixels fits 32 bits
    for (int x = 0; x < source.width(); ++x, p += bpp) {
      rowSums[0] += p[0];
      rowSums[1] += p[1];
      rowSums[2] += p[2];
    }
    for (int c = 0; c < 3; ++c) sums[c] += rowSums[c];
  }
  const int64_t count = static_cast<int64_t>(source.width()) * source.height();
  // Byte 0 of each pixel is blue and byte 2 is red, so the sums are assigned in reverse. For
  // example, two pixels with blue 10 and 11 give a blue mean of 10, truncated.
  blue = sums[0] / count;
  green = sums[1] / count;
  red = sums[2] / count;
}

}  // namespace velloria
