// A caption laid on a drawing for as long as the text window is open: the pixels under it
// are kept, so that each change takes the old caption off before the new one is drawn, and
// closing without OK leaves the drawing as it was.
#pragma once

#include "captions/caption_step.h"
#include "captions/clipped_area.h"
#include "imaging/bitmap.h"

namespace velloria {

class FloatingCaption {
 public:
  // Takes a caption already placed off `drawing`, then writes `settings` with ApplyCaption,
  // keeping the pixels of the area it may change. An empty text places nothing.
  CaptionResult place(Bitmap& drawing, const CaptionSettings& settings);

  // Puts the kept pixels back. When the area no longer holds the caption as it was written
  // (another picture was opened, a step undone, a run drew anew), the drawing is left alone:
  // the kept pixels belong to a drawing that is gone.
  void erase(Bitmap& drawing);

  // The caption stays in the drawing as it is (OK); nothing is kept any more.
  void fix() { placed_ = false; }

  bool placed() const { return placed_; }

 private:
  bool placed_ = false;
  ClippedArea area_{0, 0, 0, 0};
  Bitmap under_;    // the drawing's pixels before the caption
  Bitmap written_;  // the same area with the caption, to see whether it is still there
};

}  // namespace velloria
