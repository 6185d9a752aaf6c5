// What the frame step tells the user when it cannot frame a drawing.
#pragma once

#include <string>

#include "imaging/english_message.h"

namespace velloria {

inline constexpr const char* kFrameNotEnoughMemory =
    N_("Sorry, not enough memory to proceed. Try decreasing the size of the source image.");
inline constexpr const char* kFrameNoDrawing = N_("There is no drawing to frame.");

// The framed picture would pass the largest size the program handles.
std::string FramedTooLargeMessage(int width, int height);

}  // namespace velloria
