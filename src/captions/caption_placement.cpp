/*
 * Turns an anchor into the position controls' values: the anchor's number picks a cell of a 3 x 3
 * grid, whose column and row each take a value from the border, the drawing's size and the text's
 * extent.
 */
#include "captions/caption_placement.h"

namespace velloria {

// Integer division truncates toward zero: an extent of 40 gives -60, one of 7 gives -1050 / 100 =
// -10.
int LowestCaptionPosition(int textExtent) { return -(textExtent * 150) / 100; }

CaptionPosition AnchorPosition(CaptionAnchor anchor, int drawingWidth, int drawingHeight,
                               int borderX, int borderY, int textWidth, int textHeight) {
  if (anchor == CaptionAnchor::UserDefined) return {};
  // BottomRight is 9, so (9 - 1) % 3 = 2 and (9 - 1) / 3 = 2: right column, bottom row.
  const int column = (static_cast<int>(anchor) - 1) % 3;  // 0 left, 1 middle, 2 right
  const int row = (static_cast<int>(anchor) - 1) / 3;     // 0 top, 1 middle, 2 bottom
  const int horizontal[3] = {borderX + 3, (drawingWidth - textWidth) / 2,
                             drawingWidth - borderX - textWidth - 3};
  const int vertical[3] = {borderY + 3, (drawingHeight - textHeight) / 2,
                           drawingHeight - borderY - textHeight + 3};
  return {horizontal[column], vertical[row]};
}

}  // namespace velloria
