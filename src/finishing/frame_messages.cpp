#include "finishing/frame_messages.h"

#include "imaging/bitmap.h"

namespace velloria {

std::string FramedTooLargeMessage(int width, int height) {
  return "The framed drawing would be " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels, larger than the " + std::to_string(kMaxPictureWidth) + " x " +
         std::to_string(kMaxPictureHeight) +
         " pixels the program can hold. Choose a smaller margin or a smaller drawing.";
}

}  // namespace velloria
