// A user's custom frame picture: read and checked as the window and the command line read it
// (LoadCustomFramePicture, from a file), then laid over a small drawing with and without
// Autofit.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "finishing/custom_frame.h"
#include "imaging/bitmap.h"

namespace {

// The input as a file the loader can open by name, without touching the disk.
std::string InputAsFile(const uint8_t* data, size_t size) {
  static const int fd = memfd_create("frame_picture", 0);
  if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
    return {};
  return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = InputAsFile(data, size);
  if (path.empty()) return 0;
  const velloria::CustomFrameLoad load = velloria::LoadCustomFramePicture(path);
  if (!load.ok()) return 0;
  // Framing a large picture only costs time without reaching new code.
  if (static_cast<int64_t>(load.picture.width()) * load.picture.height() > 512 * 512) return 0;
  // Drawings reach the frame as 24-bit or 32-bit pictures.
  for (const bool autofit : {true, false}) {
    velloria::Bitmap drawing = velloria::Bitmap::Filled(
        64, 48, 0xC08040, autofit ? velloria::PixelFormat::Bgr24 : velloria::PixelFormat::Bgra32);
    int left = 0, top = 0;
    velloria::AddCustomFrame(drawing, load.picture, autofit, &left, &top);
  }
  return 0;
}
