// The frame pictures of the frame step, each made by code: shaded mouldings lit from the
// top left with mitred corners around a white opening (the picture frames), or around a
// transparent one (the custom frames). Deterministic.
#pragma once

#include "imaging/bitmap.h"

namespace velloria {

// Picture frames (24-bit): a moulding around a white opening. Every frame pixel has a
// colour value at or below 0xD2EFFF (blue at most 205) and the opening is pure white, so the
// opening is found by its lightness; the moulding is narrower than a quarter of each side.
Bitmap MakeFrameGiltOrnate();    // Frame1: gilt with beads and leafy relief
Bitmap MakeFramePaintedCream();  // Frame2: cream painted wood, rounded
Bitmap MakeFrameWalnut();        // Frame3: walnut with a rounded edge and inner bevel
Bitmap MakeFrameEbonyMat();      // Frame4: slim ebony with a gold lip on an ivory mat
Bitmap MakeFrameOak();           // Frame5: light oak scoop
Bitmap MakeFrameSilverRope();    // Frame6: silver leaf with a twisted rope
Bitmap MakeFrameGalleryMat();    // Frame7: thin black gallery frame on a white mat
Bitmap MakeFrameGreyPainted();   // Frame8: worn grey paint over wood
Bitmap MakeFrameMahogany();      // Frame10: mahogany with a gilt inner lip
Bitmap MakeFrameBlackLacquer();  // Frame11: black lacquer with gilt beads
Bitmap MakeFrameBarnwood();      // frame12: weathered barn wood
Bitmap MakeFrameGiltMat();       // frame13: slim gilt on a cream mat
Bitmap MakeFrameCherry();        // frame14: cherry wood double moulding

// Custom frames (32-bit): an opaque moulding around a fully transparent opening.
Bitmap MakeTransparentFramePortrait();   // 2100 x 2500
Bitmap MakeTransparentFrameLandscape();  // 2439 x 2024
Bitmap MakeTransparentFrameSquare();     // 2030 x 2058

}  // namespace velloria
