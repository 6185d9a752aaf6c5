// Where a caption goes on the drawing: the position controls' values for an anchor, worked
// out from the text's measured extent and the drawing's size. No Qt.
#pragma once

#include "captions/caption_settings.h"

namespace velloria {

struct CaptionPosition {
  int horizontal = 0;  // the position controls' values ("x =", "y =")
  int vertical = 0;
};

// The positions of a fixed anchor. textWidth and textHeight are the text's measured extent;
// borderX and borderY the frame's border widths (0 without a frame). For UserDefined the
// result is (0, 0): that anchor does not move the controls.
CaptionPosition AnchorPosition(CaptionAnchor anchor, int drawingWidth, int drawingHeight,
                               int borderX, int borderY, int textWidth, int textHeight);

// The lowest value of a position control: one and a half text extents left of or above the
// drawing, so that a caption can be pushed partly out of it. The highest is the drawing's
// width or height.
int LowestCaptionPosition(int textExtent);

// The top-left corner the text is drawn at for given control values.
inline int CaptionLeft(const CaptionPosition& p) { return p.horizontal - 1; }
inline int CaptionTop(const CaptionPosition& p) { return p.vertical - 5; }

}  // namespace velloria
