// Decodes the input as one picture format (chosen at build time), as a file of that name
// would be read. The reader must refuse damaged input with a message, never crash or read
// outside its buffers; a decoded picture must be within the size limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "imaging/codecs/picture_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using velloria::PictureFormat;
  const velloria::PictureResult result =
      velloria::ReadPictureMemory(data, size, PictureFormat::VELLORIA_FUZZ_FORMAT);
  if (result.ok()) {
    const velloria::Bitmap& picture = result.bitmap;
    if (picture.empty() || picture.width() > velloria::kMaxPictureWidth ||
        picture.height() > velloria::kMaxPictureHeight) {
      std::abort();  // a success must be a usable picture
    }
  }
  return 0;
}
