// One SVG polygon per Painting 4 stroke: the export of the recorded strokes.
#include "styles/stroke_svg.h"

#include <cstdio>
#include <string>

#include "imaging/numeric.h"

namespace velloria {
namespace {

// The opacity with a decimal point and no trailing zeros ("1", "0.5", "0.87").
std::string OpacityText(int blending) {
  // Opacity is kept in hundredths: blending 0 gives 100 and blending 255 gives 0.
  const int64_t hundredths = Round((255 - blending) / 255.0 * 100);
  std::string text = std::to_string(hundredths / 100);
  const int64_t fraction = hundredths % 100;
  // Blending 51 gives 80 hundredths, written "0.8" once the trailing zero is stripped, while a
  // whole number such as 100 gets no point and reads "1".
  if (fraction != 0) {
    // Two digits and the terminator fit in four bytes because the fraction's size is below 100.
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02d",
                  static_cast<int>(fraction < 0 ? -fraction : fraction));
    std::string tail = digits;
    while (!tail.empty() && tail.back() == '0') tail.pop_back();
    text += "." + tail;
  }
  return text;
}

}  // namespace

// Builds one polygon element from the stroke's four corners as an x,y list, its colour as
// rgb(red,green,blue), and the opacity taken from blending.
std::string StrokeSvgLine(const StrokeRecord& s, int blending) {
  const std::array<PixelPoint, 4> c = StrokeCorners(s.x, s.y, s.length, s.width, s.angle);
  std::string line = "<polygon points=\"";
  for (int i = 0; i < 4; ++i) {
    // Commas separate both the coordinates and the points, giving x0,y0,x1,y1,...
    if (i > 0) line += ',';
    line += std::to_string(c[i].x) + ',' + std::to_string(c[i].y);
  }
  const ColourValue colour = static_cast<ColourValue>(s.colour);
  line += "\" style=\"fill:rgb(" + std::to_string(RedOf(colour)) + ',' +
          std::to_string(GreenOf(colour)) + ',' + std::to_string(BlueOf(colour)) +
          ")\" fill-opacity=\"" + OpacityText(blending) + "\" />";
  return line;
}

}  // namespace velloria
