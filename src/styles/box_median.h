// The box median of the painting styles and the noise reduction command.
#pragma once

#include "imaging/bitmap.h"
#include "imaging/run_context.h"

namespace velloria {

// Per-channel low median over a b x b window, b = size clamped to 2..11: each channel
// becomes the smallest level v such that at least (b*b - 1) div 2 of the window's values
// are <= v. The window of output pixel (x, y) covers rows y - b div 2 .. y - b div 2 + b - 1
// and the same columns around x, read from a padding of the input in which coordinates
// below 0 repeat the first b rows or columns (u -> u + b, white where that is still
// outside the input) and coordinates beyond the end are white.
// Before each of the H + b window rows: Progress(i, H - b - 1, phase, phaseCount), the
// message loop when the parameters window is hidden, and a stop test; a stop leaves the
// output as it was. An output of another size first becomes a copy of the input; the
// alpha of a 32-bit output is kept. Input and output may be the same picture.
void BoxMedian(const Bitmap& input, Bitmap& output, int size, int phase, int phaseCount,
               RunContext& ctx);

}  // namespace velloria
