// ParallelRowsInPlace: row bands for passes that rewrite a picture in place.
//
// The serial pass reads each row before writing it (from copies of the rows it has
// already written). Bands cannot do that for the rows around their edges, which the next
// band writes at the same time; so with more than one band every band reads a copy of the
// picture as it was before the pass. With one band the pass reads the picture itself, as
// the serial code always did.
#pragma once

#include <optional>

#include "imaging/bitmap.h"
#include "imaging/parallel_rows.h"

namespace velloria {

// Calls pass(source, y0, y1) for bands of the rows of `picture`; the pass writes rows
// y0..y1-1 of `picture` and reads its input from `source`.
template <typename Pass>
void ParallelRowsInPlace(Bitmap& picture, Pass&& pass) {
  const int height = picture.height();
  if (RowBandCount(height) <= 1) {
    pass(static_cast<const Bitmap&>(picture), 0, height);
    return;
  }
  const Bitmap before = picture;
  ParallelRows(height, [&](int y0, int y1) { pass(before, y0, y1); });
}

}  // namespace velloria
