#include "imaging/texture_overlay.h"

#include <algorithm>
#include <array>
#include <vector>

#include "imaging/parallel_rows.h"

namespace velloria {

void OverlayTexture(Bitmap& drawing, const Bitmap& tile, int32_t strength) {
  const int periodX = tile.width() - 1;
  const int periodY = tile.height() - 1;
  if (periodX < 1 || periodY < 1) return;
  const int32_t s = (strength * 512) / 100;
  const int32_t k = (s * 10) / 128;
  // The change for each tile level t: s - (t*k) div 10.
  std::array<int16_t, 256> delta{};
  for (int t = 0; t < 256; ++t) delta[t] = static_cast<int16_t>(s - (t * k) / 10);

  const int bpp = drawing.bytesPerPixel();
  const int tileBpp = tile.bytesPerPixel();
  ParallelRows(drawing.height(), [&](int y0, int y1) {
    // One period of changes, byte for byte in the drawing's layout (alpha bytes get 0).
    std::vector<int16_t> changes(static_cast<size_t>(periodX) * bpp);
    for (int y = std::max(y0, 1); y < y1; ++y) {
      const uint8_t* tileRow = tile.row(y % periodY);
      for (int tx = 0; tx < periodX; ++tx) {
        for (int c = 0; c < bpp; ++c) {
          changes[tx * bpp + c] = c < 3 ? delta[tileRow[tx * tileBpp + c]] : 0;
        }
      }
      // Column x reads tile column x mod periodX: walk the row one period piece at a time.
      uint8_t* out = drawing.row(y);
      int x = 1;
      int tx = 1 % periodX;
      while (x < drawing.width()) {
        const int run = std::min(periodX - tx, drawing.width() - x);
        uint8_t* v = out + static_cast<size_t>(x) * bpp;
        const int16_t* d = changes.data() + static_cast<size_t>(tx) * bpp;
        for (int i = 0; i < run * bpp; ++i) {
          const int sum = v[i] + d[i];
          v[i] = static_cast<uint8_t>(sum < 0 ? 0 : (sum > 255 ? 255 : sum));
        }
        x += run;
        tx = 0;
      }
    }
  });
}

}  // namespace velloria
