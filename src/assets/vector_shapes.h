// Filled polygons in a square design space, drawn at any pixel size with anti-aliased edges
// or written out as SVG, so a picture made of them looks the same in both forms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/colour.h"

namespace velloria {

struct ShapePoint {
  double x = 0;
  double y = 0;
};

// One closed polygon (non-zero winding) filled with one colour at `opacity` (0..255).
struct VectorShape {
  std::vector<ShapePoint> outline;
  ColourValue colour = kBlack;
  int opacity = 255;
};

// Shapes in a design space of `extent` x `extent` units, painted in order (later on top).
struct VectorPicture {
  double extent = 256;
  std::vector<VectorShape> shapes;
};

// Draws `picture` into a size x size 32-bit BGRA bitmap (straight alpha; transparent where
// no shape lies). Each pixel takes each shape at the share of the pixel the shape covers,
// measured on a grid of `samples` x `samples` points per pixel.
Bitmap RenderVectorPicture(const VectorPicture& picture, int size, int samples = 16);

// The same picture as a standalone SVG document (one path per shape, viewBox 0 0 extent
// extent).
std::string VectorPictureSvg(const VectorPicture& picture, const std::string& title);

}  // namespace velloria
