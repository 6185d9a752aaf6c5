#include "engine/draw_vintage.h"

#include <utility>

#include "engine/finishing.h"
#include "styles/vintage.h"

namespace velloria::draw {

void MergedWithSource(StyleCall& call) {
  if (call.isPreview()) {
    // The drawing's region already has the region's size.
    call.result = call.drawing;
  } else {
    // Where the drawing is smaller the part keeps the drawing's size, and the merge then
    // leaves it as it is.
    CropCentreBack(call.result, call.source.width(), call.source.height());
  }
  MergeWithSource(call.source, call.result, call.params, call.ctx);
}

void VintageSepia(StyleCall& call) {
  Bitmap source = call.source;
  Bitmap photo;
  VintagePhoto(source, photo, call.params, call.ctx);
  call.result = std::move(photo);
}

}  // namespace velloria::draw
