/*
 * Brings each frame option into the range of its control in the frames window, so the later steps
 * get values they can index tables and size pictures with.
 */
#include "finishing/frame_options.h"

#include <algorithm>

namespace velloria {

FrameOptions ClampedFrameOptions(FrameOptions options) {
  const int kind = static_cast<int>(options.kind);
  // The kind is fixed first, because the number of pictures allowed depends on it.
  if (kind < 0 || kind >= kFrameKindCount) options.kind = FrameKind::Solid;
  options.margin = std::clamp(options.margin, kMarginMin, kMarginMax);
  const int pictures =
      options.kind == FrameKind::Coloured ? kColourablePictureCount : kRealisticPictureCount;
  // Example: picture number 9 for a Coloured frame becomes 5; 0 becomes 1.
  options.pictureNumber = std::clamp(options.pictureNumber, 1, pictures);
  options.tint.red = std::clamp(options.tint.red, kTintMin, kTintMax);
  options.tint.green = std::clamp(options.tint.green, kTintMin, kTintMax);
  options.tint.blue = std::clamp(options.tint.blue, kTintMin, kTintMax);
  options.panelSpacing = std::clamp(options.panelSpacing, kPanelSpacingMin, kPanelSpacingMax);
  return options;
}

}  // namespace velloria
