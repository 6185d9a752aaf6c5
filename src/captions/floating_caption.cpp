/*
 * Keeps one caption removable: place takes off any earlier caption, saves the pixels its area
 * covers, draws, then saves the drawn area; erase puts the saved pixels back only while the area
 * still matches that drawn copy.
 */
#include "captions/floating_caption.h"

namespace velloria {

CaptionResult FloatingCaption::place(Bitmap& drawing, const CaptionSettings& settings) {
  erase(drawing);
  CaptionResult result = CaptionArea(settings, drawing.width(), drawing.height());
  if (!result.written) return result;
  const ClippedArea area =
      ClipToPicture(drawing, result.left, result.top, result.width, result.height);
  if (area.empty()) return result;
  // Copied before ApplyCaption draws, so under_ holds exactly the pixels the caption covers.
  under_ = CopyArea(drawing, area);
  result = ApplyCaption(drawing, settings);
  area_ = area;
  written_ = CopyArea(drawing, area);
  placed_ = true;
  return result;
}

void FloatingCaption::erase(Bitmap& drawing) {
  if (!placed_) return;
  placed_ = false;
  if (AreaHolds(drawing, area_, written_)) PasteArea(drawing, area_, under_);
  under_ = Bitmap();
  written_ = Bitmap();
}

}  // namespace velloria
