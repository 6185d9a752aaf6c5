/*
 * Cuts the drawing into three panels, copies each onto a new filled picture sized by TriptychWidth
 * and TriptychHeight, shades each panel with DarkenTopLeftEdges, then swaps the result in.
 */
#include "finishing/triptych.h"

#include <algorithm>
#include <cstring>

#include "finishing/edge_shading.h"

namespace velloria {

void MakeTriptych(Bitmap& drawing, int margin, int spacing, ColourValue fill) {
  const int dw = drawing.width();
  const int dh = drawing.height();
  // The size is clamped to at least 1: a zero-width drawing with zero margin and spacing would
  // otherwise give width -1.
  Bitmap triptych = Bitmap::Filled(std::max(1, TriptychWidth(dw, margin, spacing)),
                                   std::max(1, TriptychHeight(dh, margin)), fill);
  // A width of 100 gives panels of 33, so column 99 is never copied.
  const int panelWidth = dw / 3;
  const int panelHeight = dh - 1;
  const int top = margin / 2;
  const int bpp = drawing.bytesPerPixel();
  for (int k = 0; k < 3; ++k) {
    const int from = k * panelWidth;
    const int left = margin / 2 + k * (panelWidth + spacing);
    const int columns = std::min(panelWidth, triptych.width() - left);
    for (int y = 0; y < std::min(panelHeight, triptych.height() - top); ++y) {
      const uint8_t* in = drawing.row(y);
      uint8_t* out = triptych.row(top + y);
      for (int x = 0; x < columns; ++x) std::memcpy(out + 3 * (left + x), in + bpp * (from + x), 3);
    }
    DarkenTopLeftEdges(triptych, left, top, panelWidth, panelHeight);
  }
  drawing = std::move(triptych);
}

}  // namespace velloria
