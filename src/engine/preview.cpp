#include "engine/preview.h"

#include <algorithm>
#include <cstring>

#include "engine/hand_over.h"

namespace velloria {

void PreviewRun::HandOver(const Bitmap& picture) {
  velloria::HandOver(picture, result, model.Options, &base);
}

Bitmap PreviewCrop(const Bitmap& source, const PreviewView& view) {
  const int side = view.CropSize();
  Bitmap crop = Bitmap::Filled(side, side, kPreviewFill);
  const int x0 = std::max(0, view.originX);
  const int y0 = std::max(0, view.originY);
  const int x1 = std::min(source.width(), view.originX + side);
  const int y1 = std::min(source.height(), view.originY + side);
  if (x0 >= x1 || y0 >= y1) return crop;
  const int bytes = source.bytesPerPixel();
  for (int y = y0; y < y1; ++y) {
    std::memcpy(crop.row(y - view.originY) + (x0 - view.originX) * bytes,
                source.row(y) + x0 * bytes, static_cast<size_t>(x1 - x0) * bytes);
  }
  return crop;
}

}  // namespace velloria
