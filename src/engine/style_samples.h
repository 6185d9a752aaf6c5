// The style samples of the parameters window's style lists: each style drawn with its
// default parameters on the program's own sample scene, made on first use and kept.
#pragma once

#include <array>
#include <optional>

#include "imaging/bitmap.h"

namespace velloria {

// The side of a sample: the preview's square, computed the way the preview computes it.
inline constexpr int kStyleSampleSide = 220;

// Style `style` (0..31) at its default parameters on the sample scene scaled to a
// kStyleSampleSide square, through the preview path, with a generator of its own (so the
// program-wide random sequence, which later drawings continue, is not disturbed). An empty
// bitmap for a number that is not a style.
Bitmap DrawStyleSample(int style);

// DrawStyleSample for each style once; later calls return the kept picture.
class StyleSampleCache {
 public:
  const Bitmap& sample(int style);
  bool has(int style) const;

 private:
  std::array<std::optional<Bitmap>, 32> samples_;
};

}  // namespace velloria
