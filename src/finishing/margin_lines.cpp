/*
 * Draws one-pixel inset rectangles along the margin: two in the fill colour that square off the
 * drawing's outer rows and columns, and for the lined frame a third in the line colour.
 */
#include "finishing/margin_lines.h"

#include <algorithm>

namespace velloria {
namespace {

// An axis-aligned line from (x0, y0) towards (x1, y1), leaving out (x1, y1).
void Segment(Bitmap& picture, int x0, int y0, int x1, int y1, ColourValue colour) {
  // dx and dy are each -1, 0 or 1. Example: (i, i) to (i, h - i - 1) steps down with dx = 0.
  // Points outside the picture are skipped, not clipped away.
  const int dx = (x1 > x0) - (x1 < x0);
  const int dy = (y1 > y0) - (y1 < y0);
  for (int x = x0, y = y0; x != x1 || y != y1; x += dx, y += dy)
    if (picture.contains(x, y)) picture.setColour(x, y, colour);
}

}  // namespace

void DrawInsetRectangle(Bitmap& picture, int inset, int extra, ColourValue colour) {
  const int w = picture.width();
  const int h = picture.height();
  const int i = inset;
  Segment(picture, i, i, i, h - i - 1, colour);
  // extra lengthens only the bottom edge. With extra 2 it runs to w - i + 2, past the right edge's
  // column.
  Segment(picture, i, h - i - 1, w - i + extra, h - i - 1, colour);
  Segment(picture, i, i, w - i - 1, i, colour);
  Segment(picture, w - i - 1, i, w - i - 1, h - i - 1, colour);
}

void DrawMarginLines(Bitmap& picture, int margin, ColourValue fill, bool lined, ColourValue line) {
  const int m = margin / 2;
  DrawInsetRectangle(picture, m, 0, fill);
  DrawInsetRectangle(picture, m + 1, 2, fill);
  // Example: margin 150 puts the fill lines at insets 75 and 76, and the line colour at inset 72.
  if (lined) DrawInsetRectangle(picture, (margin - 5) / 2, 0, line);
}

}  // namespace velloria
