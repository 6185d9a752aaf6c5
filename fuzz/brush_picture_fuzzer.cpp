// A user's brush picture: read as PNG with its alpha, then made into the brushes of the
// painting styles that take custom brushes.
#include <cstddef>
#include <cstdint>

#include "engine/custom_brushes.h"
#include "imaging/codecs/picture_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const velloria::PictureResult read = velloria::ReadPngWithAlpha(data, size);
  if (!read.ok() || read.bitmap.empty()) return 0;
  // Brushes are small pictures; larger ones only cost time without reaching new code.
  if (static_cast<int64_t>(read.bitmap.width()) * read.bitmap.height() > 512 * 512) return 0;
  velloria::MakeBrushPictureBrush(read.bitmap);
  velloria::MakeMarkBrush(read.bitmap);
  return 0;
}
