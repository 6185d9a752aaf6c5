// The frame step of the finishing stage: cuts the finished drawing back to the source size
// and adds the chosen frame.
#pragma once

#include <string>

#include "finishing/frame_options.h"
#include "imaging/bitmap.h"
#include "imaging/run_context.h"

namespace velloria {

struct FrameResult {
  std::string error;    // why the drawing was left as it was; empty when it was framed
  int drawingLeft = 0;  // where the drawing's top-left corner lies inside a custom frame,
  int drawingTop = 0;   // (0, 0) for the other kinds
  bool ok() const { return error.empty(); }
};

// Frames `drawing`, made from a source of sourceWidth x sourceHeight. The options are first
// brought into their controls' ranges. With a = the margin (0 without the frame option or
// for the triptych), the sourceWidth x sourceHeight block around the drawing's centre is
// put at (a div 2, a div 2) on a picture of the fill colour, a pixels larger both ways;
// the kind's frame is then added. A picture frame first shades the drawing's top-left
// edges and shades them again on the enlarged picture.
//
// Bad input changes nothing: an empty drawing, a custom frame picture that cannot serve,
// a framed picture beyond the size limits or memory running out leave the drawing as it
// was and give the reason in FrameResult::error.
FrameResult ApplyFrame(Bitmap& drawing, int sourceWidth, int sourceHeight,
                       const FrameOptions& options, RunContext& ctx);

// Why ApplyFrame would refuse these options for a drawing made from a sourceWidth x
// sourceHeight source (a custom frame picture that cannot serve, a framed picture beyond the
// size limits), or empty when it would not. Lets a run refuse before it draws.
std::string FrameRefusal(int sourceWidth, int sourceHeight, const FrameOptions& options);

}  // namespace velloria
