// A downloaded body: its format is told from its first bytes, then it is decoded as that
// format, as the download of a picture address does.
#include <cstddef>
#include <cstdint>

#include "imaging/codecs/picture_format.h"
#include "imaging/codecs/picture_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const velloria::PictureFormat format = velloria::SniffFormat(data, size);
  if (format != velloria::PictureFormat::Unknown) velloria::ReadPictureMemory(data, size, format);
  return 0;
}
