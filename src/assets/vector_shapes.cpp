// Scanline filling of the polygons: for every sample row, the crossings of the outline give
// the covered spans; the sample counts of a pixel row give each pixel's coverage.
#include "assets/vector_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace velloria {

namespace {

// Covered samples per pixel of one pixel row for one shape: `counts` gets, for each pixel
// of the row, how many of its samples x samples points lie inside the outline.
void CoverRow(const std::vector<ShapePoint>& outline, double scale, int pixelY, int samples,
              std::vector<int>& counts) {
  std::fill(counts.begin(), counts.end(), 0);
  const int width = static_cast<int>(counts.size());
  std::vector<std::pair<double, int>> crossings;  // x, winding direction
  for (int sy = 0; sy < samples; ++sy) {
    const double y = (pixelY + (sy + 0.5) / samples) / scale;
    crossings.clear();
    for (size_t i = 0; i < outline.size(); ++i) {
      const ShapePoint& a = outline[i];
      const ShapePoint& b = outline[(i + 1) % outline.size()];
      if ((a.y <= y) == (b.y <= y)) continue;  // the edge does not cross this row
      const double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
      crossings.emplace_back(x * scale, b.y > a.y ? 1 : -1);
    }
    std::sort(crossings.begin(), crossings.end());
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].second;
      if (winding == 0) continue;
      // Sample columns whose centres lie in [from, to): centre of column k is (k + 0.5) / samples.
      const long first = std::lround(std::ceil(crossings[i].first * samples - 0.5));
      const long last =
          std::lround(std::ceil(crossings[i + 1].first * samples - 0.5));  // exclusive
      for (long k = std::max(first, 0L); k < std::min(last, static_cast<long>(width) * samples);
           ++k)
        ++counts[k / samples];
    }
  }
}

}  // namespace

Bitmap RenderVectorPicture(const VectorPicture& picture, int size, int samples) {
  const double scale = size / picture.extent;
  const double perPixel = static_cast<double>(samples) * samples;
  // Premultiplied red, green, blue and alpha in 0..1 for each pixel.
  std::vector<double> colour(static_cast<size_t>(size) * size * 4, 0.0);
  std::vector<int> counts(size);
  for (const VectorShape& shape : picture.shapes) {
    if (shape.outline.size() < 3) continue;
    const double opacity = shape.opacity / 255.0;
    const double rgb[3] = {RedOf(shape.colour) / 255.0, GreenOf(shape.colour) / 255.0,
                           BlueOf(shape.colour) / 255.0};
    for (int y = 0; y < size; ++y) {
      CoverRow(shape.outline, scale, y, samples, counts);
      for (int x = 0; x < size; ++x) {
        if (counts[x] == 0) continue;
        const double alpha = opacity * counts[x] / perPixel;
        double* p = &colour[(static_cast<size_t>(y) * size + x) * 4];
        for (int c = 0; c < 3; ++c) p[c] = rgb[c] * alpha + p[c] * (1 - alpha);
        p[3] = alpha + p[3] * (1 - alpha);
      }
    }
  }
  Bitmap out(size, size, PixelFormat::Bgra32);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double* p = &colour[(static_cast<size_t>(y) * size + x) * 4];
      uint8_t* q = out.pixel(x, y);
      const int alpha = static_cast<int>(std::lround(p[3] * 255));
      q[3] = static_cast<uint8_t>(alpha);
      if (alpha == 0) continue;
      // Straight colour from premultiplied: divide by the coverage.
      for (int c = 0; c < 3; ++c)
        q[2 - c] = static_cast<uint8_t>(std::clamp(std::lround(p[c] / p[3] * 255), 0L, 255L));
    }
  }
  return out;
}

std::string VectorPictureSvg(const VectorPicture& picture, const std::string& title) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%g", picture.extent);
  const std::string extent = buffer;
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      extent + "\" height=\"" + extent + "\" viewBox=\"0 0 " + extent + " " + extent +
      "\">\n  <title>" + title + "</title>\n";
  for (const VectorShape& shape : picture.shapes) {
    if (shape.outline.size() < 3) continue;
    svg += "  <path d=\"";
    for (size_t i = 0; i < shape.outline.size(); ++i) {
      std::snprintf(buffer, sizeof buffer, "%s%.2f %.2f ", i == 0 ? "M" : "L", shape.outline[i].x,
                    shape.outline[i].y);
      svg += buffer;
    }
    std::snprintf(buffer, sizeof buffer, "Z\" fill=\"#%02x%02x%02x\"", RedOf(shape.colour),
                  GreenOf(shape.colour), BlueOf(shape.colour));
    svg += buffer;
    if (shape.opacity != 255) {
      std::snprintf(buffer, sizeof buffer, " fill-opacity=\"%.3f\"", shape.opacity / 255.0);
      svg += buffer;
    }
    svg += "/>\n";
  }
  return svg + "</svg>\n";
}

}  // namespace velloria
