/*
 * Builds the too-large message: the would-be width and height fill %1 and %2, and the program's
 * picture limits fill %3 and %4.
 */
#include "finishing/frame_messages.h"

#include "imaging/bitmap.h"
#include "imaging/english_message.h"

namespace velloria {

std::string FramedTooLargeMessage(int width, int height) {
  return FillMessage(N_("The framed drawing would be %1 x %2 pixels, larger than the %3 x %4 "
                        "pixels the program can hold. Choose a smaller margin or a smaller "
                        "drawing."),
                     {std::to_string(width), std::to_string(height),
                      std::to_string(kMaxPictureWidth), std::to_string(kMaxPictureHeight)});
}

}  // namespace velloria
