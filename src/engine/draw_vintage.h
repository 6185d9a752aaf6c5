// The draw functions of the photograph styles: the merge of source and drawing, and the
// vintage photo.
#pragma once

#include "engine/style_call.h"

namespace velloria::draw {

// "Merge source and result images": the source blended into the part of the drawing of
// the source's size around its centre.
void MergedWithSource(StyleCall& call);
// "Vintage photo": sepia tones, grain and a vignette.
void VintageSepia(StyleCall& call);

}  // namespace velloria::draw
