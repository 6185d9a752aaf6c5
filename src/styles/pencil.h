// The pencil family: pencil drawings on white paper.
#pragma once

#include <cstdint>

#include "imaging/bitmap.h"
#include "imaging/run_context.h"
#include "styles/style_contract.h"

namespace velloria {

// The pencil sketch's parameters in slot order.
struct PencilSketchSettings {
  int32_t edgeThreshold, edgeIntensity, colourIntensity, darkenLighten, contrast;
};

// The hatched pencil of "Pencil sketch 1", drawn on a picture that the caller has slanted.
// Seeds the run's generator with 1969, so every run of the same input is the same. The
// output gets the input's size and is filled white; each interior pixel (x, y) of the
// input is rendered into the output at (x - 1, y - 1): flat pixels (both neighbour
// differences below P1) from the pencil texture (RepositoryPicture::PencilTexture)
// shaded by tone, P4 (darken/lighten) and P5 (contrast); edge pixels darkened by P2 and
// the differences; P3 mixes colour and grey. Rows report Progress(y - 1, H - 3, 2, 3)
// and serve the message loop during a full run; a stop request ends the rows at once
// (the soften and texture steps are then skipped).
// The colour intensity runs 0..100.
void TexturedPencil(const Bitmap& input, Bitmap& output, int32_t edgeThreshold,
                    int32_t edgeIntensity, int32_t colourIntensity, int32_t darkenLighten,
                    int32_t contrast, const SelfFinishing& finish, RunContext& ctx);

}  // namespace velloria
