// The pencil family: pencil drawings on white paper.
#pragma once

#include <cstdint>

#include "imaging/bitmap.h"
#include "imaging/run_context.h"
#include "styles/style_contract.h"

namespace velloria {

// The hatched pencil of "Pencil sketch 1", drawn on a picture that the caller has slanted.
// Seeds the run's generator with 1969, so every run of the same input is the same. The
// output gets the input's size and is filled white; each interior pixel (x, y) of the
// input is rendered into the output at (x - 1, y - 1): flat pixels (both neighbour
// differences below P1) from the pencil texture (RepositoryPicture::PencilTexture)
// shaded by tone, P4 (darken/lighten) and P5 (contrast); edge pixels darkened by P2 and
// the differences; P3 mixes colour and grey. Rows report Progress(y - 1, H - 3, 2, 3)
// and serve the message loop during a full run; a stop request ends the rows at once
// (the soften and texture steps are then skipped).
// P1 edge threshold, P2 edge intensity, P3 colour intensity (0..100), P4 darken/lighten,
// P5 level of contrast.
void TexturedPencil(const Bitmap& input, Bitmap& output, int32_t p1, int32_t p2, int32_t p3,
                    int32_t p4, int32_t p5, const SelfFinishing& finish, RunContext& ctx);

}  // namespace velloria
