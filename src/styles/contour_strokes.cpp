/*
 * Builds the contour layer. The source is copied to take its size and format and painted white.
 * Every interior pixel whose luma Sobel values pass the edge test then gets an edge stroke shaped
 * by ContourStrokeShape. The options step runs afterwards, on the finished layer.
 */
#include "styles/contour_strokes.h"

#include <cstdint>
#include <vector>

#include "imaging/colour.h"
#include "imaging/filters.h"
#include "imaging/texture_overlay.h"
#include "styles/edge_pencil.h"

namespace velloria {

void AddContourStrokes(const Bitmap& source, Bitmap& output, int threshold, int intensity,
                       int length, RunContext& ctx) {
  output = source;
  output.fill(kWhite);
  const int w = source.width();
  const int h = source.height();
  // A picture under 3 pixels wide or high has no pixel with a full 3 x 3 neighbourhood, so the
  // layer stays plain white.
  if (w < 3 || h < 3) return;
  const std::vector<uint8_t> grey = GreyPlane(source);
  for (int y = 1; y <= h - 2; ++y) {
    const uint8_t* up = grey.data() + static_cast<size_t>(y - 1) * w;
    const uint8_t* mid = up + w;
    const uint8_t* down = mid + w;
    for (int x = 1; x <= w - 2; ++x) {
      const Sobel g = SobelOfRows(up, mid, down, x);
      if (IsEdgePixel(g, threshold)) {
        EdgeStrokes(output, x, y, g, ContourStrokeShape(EdgeStrength(g), intensity, length));
      }
    }
    if (!ctx.isPreview()) {
      ctx.Progress(y * 100 / h, 99, 1, 2);
      if (y % 20 == 0) {
        // Serving the loop repaints the drawing pane; the layer is not the drawing, so
        // it is not shown there.
        ctx.pump();
        if (ctx.StopRequested) return;
      }
    }
  }
}

void ApplyContourOptions(Bitmap& output, const SelfFinishing& finishing) {
  if (finishing.SoftenEdges) SoftenImage(output);
  if (finishing.Texture != nullptr)
    OverlayTexture(output, *finishing.Texture, finishing.TextureStrength);
}

}  // namespace velloria
