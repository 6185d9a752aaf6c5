// A recorded brush stroke written as an SVG polygon.
#pragma once

#include <string>

#include "styles/brush_stroke.h"

namespace velloria {

// The SVG polygon line of a stroke already multiplied to full scale (WriteStrokeSvg):
// <polygon points="x1,y1,x2,y2,x3,y3,x4,y4" style="fill:rgb(R,G,B)" fill-opacity="o" />
// with the corners of StrokeCorners and o = Round((255 - blending) / 255 * 100) / 100.
std::string StrokeSvgLine(const StrokeRecord& fullScale, int blending);

}  // namespace velloria
